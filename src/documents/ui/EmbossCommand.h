// The main window's embosser commands: "Embosser" of the Setup menu opens the
// embosser setup, "Emboss" of the File menu sends the page to the current
// embosser by one of its three roads.
#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <string_view>

#include "documents/core/EmbossStream.h"

namespace dw {

class WinDWmain;

class EmbossCommand : public QObject {
    Q_OBJECT
  public:
    // Wires the two menu items and the embosser dialogs to the window.
    explicit EmbossCommand(WinDWmain& window);

    // Shows the embosser setup, not modal, with the current embosser
    // highlighted.
    void MenuEmbosser_Click();
    void MenuEmboss_Click();
    // Sends the page (turned a quarter when Landscape is on) framed by the
    // current definition's control strings. The port road writes to the
    // port's device; the raw and printer roads go to the installed printer
    // named EmbosserDevice, and send nothing when there is none of that name.
    // A failure is shown.
    void EmbossPage();

    // The three roads. They default to the desktop's ports, raw spooler jobs
    // and printers; tests put their own here to see the bytes.
    std::function<EmbossStatus(std::string_view port, std::string_view bytes)> writeToPort;
    std::function<EmbossStatus(const std::string& printer, std::string_view bytes)> submitRawJob;
    std::function<EmbossStatus(const std::string& printer, std::string_view stream,
                               std::string_view resolution)>
        printBrailleText;

  private:
    WinDWmain& w_;
};

}  // namespace dw
