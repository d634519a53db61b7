// The raw spooler road against the private print system of
// check-embossing.sh: DW_E2E_RAW_QUEUE passes every byte to a socket whose
// listener appends them to DW_E2E_RAW_OUT. Skipped without that set-up.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "TestSupport.h"
#include "documents/core/EmbossStream.h"
#include "ground/core/FileIo.h"
#include "platform/BraillePrinter.h"
#include "platform/PrintJobsSupport.h"
#include "platform/RawPrintJob.h"

namespace dw {
namespace {

using test::GridFromArt;
using test::Env;
using test::FinalStateOfNewestJob;
using test::TempFolder;

// The jobs the print system knows, of every queue and state.
int JobCount() {
    // Asks for every job of every queue and state, frees the list at once and keeps only the
    // count, which a caller compares before and after a submission.
    cups_job_t* jobs = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    cupsFreeJobs(n, jobs);
    return n;
}

// SetUp skips every test unless the queue, the output file and CUPS_SERVER all come from the
// environment, then points the settings at a temporary embossers folder holding one definition.
class EmbossEndToEndRaw : public ::testing::Test {
  protected:
    void SetUp() override {
        queue = Env("DW_E2E_RAW_QUEUE");
        rawOut = Env("DW_E2E_RAW_OUT");
        if (queue.empty() || rawOut.empty() || Env("CUPS_SERVER").empty()) {
            GTEST_SKIP() << "needs the print system of scripts/check-embossing.sh";
        }
        settings.EmbossersFolder = folder.Path() + "/";
        settings.EmbosserName = "Raw Test";
        settings.EmbosserPort = "WINDEV";
        // The control strings written into this definition are the ones the first test expects
        // around the braille line in the raw stream.
        ASSERT_TRUE(
            WriteFileReplacing(EmbosserDefinitionPath(settings.EmbossersFolder, settings.EmbosserName),
                               "[FORMAT]\r\nRESOLUTION=1\r\n[EMBOSSER CONTROL]\r\n"
                               "GRAPHICS ON={\033G}\r\nGRAPHICS OFF={\033\xffZ}\r\n"
                               "RESOLUTION1={\033A}\r\nRESOLUTION2={\033B}\r\n"));
    }

    std::string queue, rawOut;
    TempFolder folder;
    EmbosserSettings settings;
    std::string brailleText;
};

TEST_F(EmbossEndToEndRaw, TheQueueGetsTheStreamWithoutTheExtraLineEnd) {
    settings.EmbosserDevice = queue;
    ASSERT_TRUE(RawPrinterInstalled(queue));
    const EmbossJob job =
        PrepareEmboss(GridFromArt({"#..#", ".#..", "#.#."}), false, 1, settings, brailleText);
    // Checks that the settings led PrepareEmboss to the raw spooler before the stream is handed to
    // SubmitRawJob.
    ASSERT_EQ(job.road, EmbossRoad::RawSpooler);
    const EmbossStatus status = SubmitRawJob(settings.EmbosserDevice, job.stream);
    ASSERT_TRUE(status.ok) << status.message;
    // Waits up to a minute for the newest job of the queue to finish, and requires that it
    // completed rather than being stopped, cancelled or aborted.
    ASSERT_EQ(FinalStateOfNewestJob(queue), IPP_JSTATE_COMPLETED);

    // RESOLUTION1, then GRAPHICS ON, then one braille line ended by a single CR LF, then GRAPHICS
    // OFF, as the definition written in SetUp gives them.
    const std::string expected =
        "\033A"
        "\033G"
        "O/\r\n"
        "\033\xffZ";
    std::string got;
    // The listener appends to the file on its own time, so the whole file is read again up to 100
    // times, 50 ms apart, until it holds as many bytes as expected; a longer file still fails the
    // comparison.
    for (int attempt = 0; attempt < 100 && got.size() < expected.size(); ++attempt) {
        got = ReadWholeFile(rawOut).value_or("");
        if (got.size() < expected.size()) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(got, expected);
}

TEST_F(EmbossEndToEndRaw, AnUnknownPrinterNameGivesTheMessageAndNoJob) {
    // Both submission roads refuse a name no printer has with the same message, and the job count
    // stays as it was.
    const int before = JobCount();
    for (const EmbossStatus& status : {SubmitRawJob("Dotwright No Such Embosser", "A\r\n"),
                                       PrintBrailleText("Dotwright No Such Embosser", "A\r\n", "1")}) {
        EXPECT_FALSE(status.ok);
        EXPECT_EQ(status.message, "The Printer Name wasn't recognized.");
    }
    EXPECT_EQ(JobCount(), before);
}

}  // namespace
}  // namespace dw
