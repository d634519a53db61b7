#include "charts/ui/ChartWidgets.h"

#include <QShowEvent>

#include "charts/ui/ChartCommands.h"
#include "documents/ui/EmbosserDialogs.h"

namespace dw {

ChartWindow::ChartWindow(ChartCommands& charts, const QString& name, const QString& title)
    : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint),
      charts_(charts),
      w_(charts.Window()),
      activation_(new OwnActivation(this, [this] { Form_Activate(); })) {
    setObjectName(name);
    setWindowTitle(title);
    setAccessibleName(title);
}

ChartWindow::~ChartWindow() {
    delete activation_;
    DisconnectControls(this);
}

void ChartWindow::Load() {
    if (loaded_) return;
    loaded_ = true;
    Form_Load();
}

void ChartWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (event->spontaneous()) return;
    Load();
    Form_Activate();
    // The window is shown to be worked in: it takes the keyboard, into the
    // control its activation gave the focus, as soon as it is on the screen.
    raise();
    activateWindow();
}

}  // namespace dw
