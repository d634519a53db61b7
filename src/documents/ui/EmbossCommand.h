// The main window's embosser commands: "Embosser" of the Setup menu opens the
// embosser setup, "Emboss" of the File menu sends the page to the current
// embosser by one of its three roads.
#pragma once

#include <QObject>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "documents/core/DocumentState.h"
#include "documents/core/EmbossStream.h"
#include "documents/core/EmbosserDefinition.h"
#include "documents/core/PortSend.h"
#include "page/core/PageOfDots.h"

namespace dw {

class AdvancedEmbosserSetup;
class EmbossProgress;
class EmbosserSetup;
class PageWindow;
struct Services;

// The parts of the program's state that embossing works on.
struct EmbossCommandState {
    const PageOfDots& page;
    EmbosserSettings& embosser;
    DocumentState& documents;
};

class EmbossCommand : public QObject {
    Q_OBJECT
  public:
    // Answers the window's two menu items with the embosser dialogs; the
    // progress window stands over `window`; ports, printers and messages are
    // the desktop's.
    EmbossCommand(QWidget& window, PageWindow& menus, Services& desktop, EmbossCommandState state,
                  EmbosserSetup& setup, AdvancedEmbosserSetup& advanced);
    ~EmbossCommand() override;

    // Shows the embosser setup, not modal, with the current embosser
    // highlighted.
    void MenuEmbosser_Click();
    void MenuEmboss_Click();
    // Sends the page (turned a quarter when Landscape is on) framed by the
    // current definition's control strings. The port road opens the port's
    // device and sends a piece at a time while the window goes on answering,
    // with the progress window shown until the job ends; the raw and printer
    // roads go to the installed printer named EmbosserDevice, and send
    // nothing when there is none of that name. A failure is shown. While a
    // port job runs, Emboss only brings its progress window to the front.
    void EmbossPage();

    // A port job is under way.
    bool JobRunning() const { return send_ != nullptr; }
    // Ends a port job at once (Cancel, and the shutdown): what the port
    // still holds is dropped, and nothing is reported.
    void CancelJob();
    // One step of the port job: the port gets what it takes now. Run by the
    // job's timer.
    void Timer1_Timer();

    // The roads. They default to the desktop's ports, raw spooler jobs and
    // printers; tests put their own here to see the bytes.
    std::function<std::unique_ptr<PortOutput>(std::string_view port, std::string* failure)> openPort;
    std::function<EmbossStatus(const std::string& printer, std::string_view bytes)> submitRawJob;
    std::function<EmbossStatus(const std::string& printer, std::string_view stream,
                               std::string_view resolution)>
        printBrailleText;

    // The timings of a port job: the clock, how long the port may take
    // nothing before the job stops, and the time between steps.
    std::function<PortSend::Clock::time_point()> clock = PortSend::Clock::now;
    std::chrono::milliseconds stallLimit{10000};
    std::chrono::milliseconds stepInterval{50};

    EmbossProgress* Progress = nullptr;
    QTimer* Timer1 = nullptr;

  private:
    void StartPortJob(std::string_view port, std::string stream);
    // The job has ended one way or another: the window goes, the port is
    // closed, and a failure or a stall is reported.
    void EndPortJob();

    Services& desktop_;
    EmbossCommandState state_;
    EmbosserSetup& setup_;
    AdvancedEmbosserSetup& advanced_;
    std::unique_ptr<PortOutput> port_;
    std::unique_ptr<PortSend> send_;
};

}  // namespace dw
