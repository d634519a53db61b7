/*
 * Connects the Embosser and Emboss menu items to the setup dialog and to the three emboss roads. A
 * port job is held by port_ and send_ together. StartPortJob opens the port and takes one step at
 * once. Timer1 then runs Timer1_Timer every stepInterval until PortSend leaves Sending. EndPortJob
 * stops the timer, hides the progress window, closes the port and reports a failure or a stall.
 * JobRunning, the timer handler and Cancel all test whether send_ is set.
 */
#include "documents/ui/EmbossCommand.h"

#include <algorithm>

#include "documents/ui/EmbossProgress.h"
#include "documents/ui/EmbosserDialogs.h"
#include "ground/core/AsciiText.h"
#include "ground/ui/Named.h"
#include "ground/ui/ScreenFit.h"
#include "page/ui/PageWindow.h"
#include "platform/BraillePrinter.h"
#include "platform/DesktopServices.h"
#include "platform/Ports.h"
#include "platform/RawPrintJob.h"

namespace dw {

EmbossCommand::EmbossCommand(QWidget& window, PageWindow& menus, Services& desktop, EmbossCommandState state,
                             EmbosserSetup& setup, AdvancedEmbosserSetup& advanced)
    : QObject(&window), desktop_(desktop), state_(state), setup_(setup), advanced_(advanced) {
    setObjectName("EmbossCommand");
    // The opener looks up the desktop's settings at each call, so a port changed in the settings
    // takes effect at the next job.
    openPort = [this](std::string_view port, std::string* failure) {
        return OpenPort(desktop_.settings, port, failure);
    };
    submitRawJob = SubmitRawJob;
    printBrailleText = PrintBrailleText;
    Progress = new EmbossProgress(&window);
    // The progress window's Cancel button, and closing that window (its reject clicks the button),
    // both end the job through CancelJob.
    connect(Progress->Command1, &QPushButton::clicked, this, [this] { CancelJob(); });
    Timer1 = new QTimer(this);
    Timer1->setObjectName("EmbossTimer");
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(menus.Action("MenuEmbosser"), &QAction::triggered, this, [this] { MenuEmbosser_Click(); });
    connect(menus.Action("MenuEmboss"), &QAction::triggered, this, [this] { MenuEmboss_Click(); });
}

void EmbossCommand::MenuEmbosser_Click() {
    EmbosserSettings& s = state_.embosser;
    // The setup dialog starts from the embosser in use, not from whatever was last highlighted in
    // it.
    s.SetupEmbosserName = s.EmbosserName;
    EmbosserSetup* setup = &setup_;
    // Already open: it is loaded again for the current embosser.
    if (setup->isVisible()) setup->Form_Activate();
    FitToScreen(setup);
    ShowActive(setup);
}

EmbossCommand::~EmbossCommand() {
    // A job still under way is dropped, so closing its port cannot wait.
    if (port_) port_->Drop();
}

void EmbossCommand::MenuEmboss_Click() { EmbossPage(); }

void EmbossCommand::EmbossPage() {
    // One job at a time: the one under way is shown instead.
    if (JobRunning()) {
        ShowActive(Progress);
        return;
    }
    EmbosserSettings& s = state_.embosser;
    // PrepareEmboss decides the road and returns the framed stream together with the control
    // values; the Raw check box is passed to it as 1 or 0.
    const EmbossJob job = PrepareEmboss(state_.page.PageDots, setup_.Landscape->isChecked(),
                                        advanced_.Raw->isChecked() ? 1 : 0, s, state_.documents.BrailleText);
    if (job.road == EmbossRoad::Port) {
        StartPortJob(s.EmbosserPort, job.stream);
        return;
    }
    // The printer is the one of that name now, whatever its place in the
    // list was when it was chosen.
    EmbossStatus status;
    const std::vector<std::string> installed = desktop_.printers();
    // An empty device name counts as not installed, so nothing goes to the spooler or printer.
    if (s.EmbosserDevice.empty() ||
        std::find(installed.begin(), installed.end(), s.EmbosserDevice) == installed.end()) {
        status = EmbossStatus::Failure(kPrinterNameNotRecognized);
    } else if (job.road == EmbossRoad::RawSpooler) {
        status = submitRawJob(s.EmbosserDevice, job.stream);
    } else {
        status = printBrailleText(s.EmbosserDevice, job.stream, job.control.Resolution);
    }
    if (!status.ok) desktop_.prompts.Message(status.message);
}

void EmbossCommand::StartPortJob(std::string_view port, std::string stream) {
    std::string failure;
    // On failure port_ stays null, no PortSend is made and JobRunning stays false.
    port_ = openPort(port, &failure);
    if (!port_) {
        desktop_.prompts.Message(failure);
        return;
    }
    // The stall clock starts now, so a port that takes nothing at all stalls stallLimit after this
    // call.
    send_ = std::make_unique<PortSend>(std::move(stream), stallLimit, clock());
    // A device that takes the whole page at once needs no progress window.
    if (send_->Step(*port_, clock()) != SendState::Sending) {
        EndPortJob();
        return;
    }
    Progress->Begin(port_->Name(), send_->Total());
    Progress->ShowSent(send_->GoneOut(), send_->Total());
    Progress->show();
    Progress->raise();
    // With the default 50 ms interval the timer steps about 20 times a second, and each step hands
    // over at most kStepBytes.
    Timer1->start(static_cast<int>(stepInterval.count()));
}

void EmbossCommand::Timer1_Timer() {
    // A timeout that arrives after the job has ended finds no job and does nothing.
    if (!send_) return;
    if (send_->Step(*port_, clock()) != SendState::Sending) {
        EndPortJob();
        return;
    }
    Progress->ShowSent(send_->GoneOut(), send_->Total());
}

void EmbossCommand::CancelJob() {
    if (!send_) return;
    // Marking the job Cancelled first makes EndPortJob drop the port and show no message.
    send_->Cancel();
    EndPortJob();
}

void EmbossCommand::EndPortJob() {
    Timer1->stop();
    Progress->hide();
    // send_ is emptied before any message box opens, so JobRunning is already false while it is
    // up. The port's name is read before port_ is reset.
    const std::unique_ptr<PortSend> send = std::move(send_);
    const std::string name = port_->Name();
    // Only a job that was fully sent keeps its queue to drain; every other ending discards what
    // the port still holds.
    if (send->State() != SendState::Sent) port_->Drop();
    port_.reset();
    switch (send->State()) {
        case SendState::Failed:
            desktop_.prompts.Message(send->Error());
            break;
        case SendState::Stalled:
            // For example: took no data for the stall limit, so embossing stopped after 2048 of
            // 9000 bytes.
            desktop_.prompts.Message(
                Capitalised(name) + " took no data for " + SecondsText(stallLimit.count()) +
                ", so embossing stopped after " + std::to_string(send->GoneOut()) + " of " +
                std::to_string(send->Total()) +
                " bytes. Check that the embosser is switched on, on line and has paper, then emboss again.");
            break;
        case SendState::Sending:
        case SendState::Sent:
        case SendState::Cancelled:
            break;
    }
}

}  // namespace dw
