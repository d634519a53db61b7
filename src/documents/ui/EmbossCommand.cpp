#include "documents/ui/EmbossCommand.h"

#include <algorithm>

#include "app/ui/WinDWmain.h"
#include "documents/ui/EmbosserDialogs.h"
#include "platform/BraillePrinter.h"
#include "platform/Ports.h"
#include "platform/RawPrintJob.h"

namespace dw {

EmbossCommand::EmbossCommand(WinDWmain& window) : QObject(&window), w_(window) {
    setObjectName("EmbossCommand");
    writeToPort = [this](std::string_view port, std::string_view bytes) {
        return WriteToPort(w_.Desktop().settings, port, bytes);
    };
    submitRawJob = SubmitRawJob;
    printBrailleText = PrintBrailleText;
    w_.Embosser->Attach(w_);
    w_.AdvancedEmbosser->Attach(w_);
    connect(w_.Action("MenuEmbosser"), &QAction::triggered, this, [this] { MenuEmbosser_Click(); });
    connect(w_.Action("MenuEmboss"), &QAction::triggered, this, [this] { MenuEmboss_Click(); });
}

void EmbossCommand::MenuEmbosser_Click() {
    EmbosserSettings& s = w_.State().embosser;
    s.SetupEmbosserName = s.EmbosserName;
    EmbosserSetup* setup = w_.Embosser;
    // Already open: it is loaded again for the current embosser.
    if (setup->isVisible()) setup->Form_Activate();
    setup->show();
    setup->raise();
    setup->activateWindow();
}

void EmbossCommand::MenuEmboss_Click() { EmbossPage(); }

void EmbossCommand::EmbossPage() {
    AppState& state = w_.State();
    EmbosserSettings& s = state.embosser;
    const EmbossJob job = PrepareEmboss(state.page.PageDots, w_.Embosser->Landscape->isChecked(),
                                        w_.AdvancedEmbosser->Raw->isChecked() ? 1 : 0, s, state.BrailleText);
    EmbossStatus status;
    if (job.road == EmbossRoad::Port) {
        status = writeToPort(s.EmbosserPort, job.stream);
    } else {
        // The printer is the one of that name now, whatever its place in the
        // list was when it was chosen.
        const std::vector<std::string> installed = w_.Desktop().printers();
        if (s.EmbosserDevice.empty() ||
            std::find(installed.begin(), installed.end(), s.EmbosserDevice) == installed.end()) {
            status = EmbossStatus::Failure(kPrinterNameNotRecognized);
        } else if (job.road == EmbossRoad::RawSpooler) {
            status = submitRawJob(s.EmbosserDevice, job.stream);
        } else {
            status = printBrailleText(s.EmbosserDevice, job.stream, job.control.Resolution);
        }
    }
    if (!status.ok) w_.Desktop().prompts.Message(status.message);
}

}  // namespace dw
