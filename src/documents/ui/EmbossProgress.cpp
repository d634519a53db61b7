/*
 * The non-modal window for a port job. EmbossCommand calls Begin once, then ShowSent after each
 * step, and listens to Command1. Closing the window clicks Command1, so it ends the job the same
 * way as the button.
 */
#include "documents/ui/EmbossProgress.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <climits>

#include "ground/ui/TextRoom.h"

namespace dw {

EmbossProgress::EmbossProgress(QWidget* parent) : QDialog(parent) {
    setObjectName("EmbossProgress");
    setWindowTitle("Embossing");
    setAccessibleName("Embossing");
    setModal(false);
    Label1 = new QLabel(this);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setAccessibleName("Bytes sent");
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Command1 = new QPushButton("Cancel", this);
    Command1->setObjectName("Command1");
    Command1->setAccessibleName("Cancel");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    layout->addWidget(Label2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1);
    layout->addLayout(buttons);
    resize(360, 130);
    // What is sent where takes more lines in a larger font.
    FitTexts(this);
}

void EmbossProgress::Begin(const std::string& portName, size_t total) {
    Label1->setText(QString::fromStdString("Sending the page to " + portName + "."));
    // Begin resets the bar to 0 and sets the range for the new total, even when the window still
    // shows an earlier job.
    ShowSent(0, total);
}

void EmbossProgress::ShowSent(size_t sent, size_t total) {
    // QProgressBar takes int, so counts above INT_MAX are pinned there for the bar, while the
    // label below still shows the exact size_t counts.
    const auto bar = [](size_t n) { return static_cast<int>(std::min<size_t>(n, INT_MAX)); };
    ProgressBar1->setRange(0, bar(total));
    ProgressBar1->setValue(bar(sent));
    Label2->setText(QString("%1 of %2 bytes sent").arg(sent).arg(total));
}

// Escape and the close box both go through here, so they end the job the same way the button does.
void EmbossProgress::reject() { Command1->click(); }

}  // namespace dw
