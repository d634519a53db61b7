// The printer road against the private print system of check-embossing.sh:
// DW_E2E_PRINT_QUEUE passes the PDF that Qt prints unchanged into
// DW_E2E_PRINT_OUT, which pdffonts and pdftotext then read. Skipped without
// that set-up.
#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "TestSupport.h"
#include "documents/core/EmbossStream.h"
#include "ground/core/FileIo.h"
#include "page/core/BrailleCells.h"
#include "platform/AppFolder.h"
#include "platform/BraillePrinter.h"
#include "platform/Fonts.h"
#include "platform/PrintJobsSupport.h"

namespace dw {
namespace {

using test::Env;
using test::FinalStateOfNewestJob;
using test::TempFolder;

// A page whose braille text is the given lines.
DotGrid PageOfBraille(const std::vector<std::string>& lines) {
    // The size comes from the first line and the line count, so every line is taken to be as long
    // as the first.
    DotGrid page(2 * static_cast<int>(lines[0].size()), 3 * static_cast<int>(lines.size()));
    for (size_t row = 0; row < lines.size(); ++row) {
        for (size_t col = 0; col < lines[row].size(); ++col) {
            // Each character becomes its mask, and each of the six dot positions whose CellBit is
            // in that mask is set. This way PageToBrailleText reads the page back as these lines.
            const int mask = BrailleCharToMask(lines[row][col]);
            for (int dx = 0; dx < 2; ++dx) {
                for (int dy = 0; dy < 3; ++dy) {
                    if (mask & CellBit(dx, dy)) page.At(2 * col + dx, 3 * row + dy) = 1;
                }
            }
        }
    }
    return page;
}

std::string RunTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // After a one-minute wait, a tool that fails or exits non-zero yields a marker naming it, so
    // the assertions that read its output fail visibly.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return "<" + program.toStdString() + " failed>";
    return process.readAllStandardOutput().toStdString();
}

// The height in points of the first word of a pdftotext -bbox listing; a
// word of the braille face is one em high, so this is the font size.
double FirstWordHeight(const std::string& boxes) {
    auto number = [&](const char* attribute) {
        const size_t at = boxes.find(attribute);
        // Only the first match in the listing is read; a missing attribute gives −1000, which puts
        // the result far from any real font size.
        return at == std::string::npos ? -1000.0 : std::atof(boxes.c_str() + at + std::strlen(attribute));
    };
    return number("yMax=\"") - number("yMin=\"");
}

std::string WithoutBlanks(std::string text) {
    // Layout characters, including form feeds, are removed so that only the printed characters are
    // compared.
    std::erase_if(text, [](char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '\f'; });
    return text;
}

TEST(EmbossEndToEndPrinter, ThePrintedPageIsTheBrailleTextInTheDotwrightFace) {
    const std::string queue = Env("DW_E2E_PRINT_QUEUE");
    const std::string pdf = Env("DW_E2E_PRINT_OUT");
    // The test skips unless the queue, the output file and the CUPS server are all set in the
    // environment.
    if (queue.empty() || pdf.empty() || Env("CUPS_SERVER").empty()) {
        GTEST_SKIP() << "needs the print system of scripts/check-embossing.sh";
    }
    ASSERT_EQ(RegisterFontFile(ApplicationFolder() + "/Dotwright.ttf"), "Dotwright");
    const std::vector<std::string> lines = {"DOTWRIGHT", "EMBOSS=15", "TACTILE()"};

    TempFolder folder;
    EmbosserSettings settings;
    settings.EmbossersFolder = folder.Path() + "/";
    settings.EmbosserName = "Printer Test";
    settings.EmbosserPort = "WINDEV";
    settings.EmbosserDevice = queue;
    // The definition sets RESOLUTION=3 and leaves the graphics and resolution control codes empty.
    ASSERT_TRUE(WriteFileReplacing(EmbosserDefinitionPath(settings.EmbossersFolder, settings.EmbosserName),
                                   "[FORMAT]\r\nRESOLUTION=3\r\n[EMBOSSER CONTROL]\r\nGRAPHICS ON={}\r\n"
                                   "GRAPHICS OFF={}\r\nRESOLUTION3={}\r\n"));
    std::string brailleText;
    const EmbossJob job = PrepareEmboss(PageOfBraille(lines), false, 0, settings, brailleText);
    ASSERT_EQ(job.road, EmbossRoad::Printer);
    // The three lines come back joined, each ending in CR LF.
    ASSERT_EQ(brailleText, "DOTWRIGHT\r\nEMBOSS=15\r\nTACTILE()\r\n");

    const EmbossStatus status =
        PrintBrailleText(settings.EmbosserDevice, job.stream, settings.EmbosserResolution);
    ASSERT_TRUE(status.ok) << status.message;
    // Printing counts only once the newest job in the queue has reached the completed state.
    ASSERT_EQ(FinalStateOfNewestJob(queue), IPP_JSTATE_COMPLETED);

    const QString file = QString::fromStdString(pdf);
    // On failure, the whole pdffonts listing is printed to show which faces the PDF holds.
    EXPECT_NE(RunTool("pdffonts", {file}).find("Dotwright"), std::string::npos)
        << RunTool("pdffonts", {file});
    EXPECT_EQ(WithoutBlanks(RunTool("pdftotext", {file, "-"})), "DOTWRIGHTEMBOSS=15TACTILE()");
    // RESOLUTION "3" prints at 14 points.
    EXPECT_NEAR(FirstWordHeight(RunTool("pdftotext", {"-bbox", file, "-"})), 14.0, 0.5);
}

}  // namespace
}  // namespace dw
