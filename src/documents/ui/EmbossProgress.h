// The small window that shows how far a job to an embosser port has got,
// with Cancel. It stays loaded and is shown while a job runs.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <string>

namespace dw {

class EmbossProgress : public QDialog {
    Q_OBJECT
public:
    explicit EmbossProgress(QWidget* parent);

    // A job to the port begins: what it says and the bar at 0 of total.
    void Begin(const std::string& portName, size_t total);
    // "<sent> of <total> bytes sent".
    void ShowSent(size_t sent, size_t total);

    QLabel* Label1;              // where the page goes
    QProgressBar* ProgressBar1;  // bytes gone out
    QLabel* Label2;              // bytes gone out, as text
    QPushButton* Command1;       // Cancel

protected:
    // Closing the window is Cancel.
    void reject() override;
};

}  // namespace dw
