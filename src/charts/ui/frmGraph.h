// The equation editor "Equation Editor": the equation y = f(X), the x and y
// intervals, the resolution, the tick factors, a key pad of forty buttons
// that insert numbers, operators and function names at the caret, and
// "Solve!", which plots the equation into the page (or into the selection)
// with axes and ticks. A small topmost tool window that stays loaded once
// shown; "Exit" hides it.
#pragma once

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <map>
#include <string>

#include "charts/core/Plotting.h"
#include "charts/ui/ChartWidgets.h"
#include "platform/ExpressionEvaluator.h"

namespace dw {

// For each control of the form placed directly on the container: enabled.
// The container itself and controls on other containers stay as they are.
void EnableContainerObjects(QWidget* form, QWidget* container, bool enabled);

class frmGraph : public ChartWindow {
    Q_OBJECT
  public:
    explicit frmGraph(ChartCommands& charts);

    QFrame* pctcontainer;
    QLabel *lblEquation, *lblY, *lblFrom, *lblTo, *lblFromX, *lblToX, *lblFromY, *lblToY, *Label3, *Label4,
        *lblClarity, *Label1, *Label2;
    QLineEdit *Equation, *txtFromX, *txtToX, *txtFromY, *txtToY, *txtClarity, *XScaleFactor, *YScaleFactor;
    QCheckBox* ScaleOn;
    QPushButton* Command27;  // "Clear"
    QPushButton* Command2;   // "Reset"
    QPushButton* cmdSolve;   // "Solve!"
    QPushButton* Command1;   // "Exit"
    QLabel* lblStatus;
    // The key pad, by program name ("Command23" is "sin").
    std::map<QString, QPushButton*> KeyPadButtons;

    // The token of the key pad button pressed last.
    QString KeyToken;

    void Form_Load() override;
    void Form_Activate() override;
    void InsertToken();
    void Command27_Click();
    void Command2_Click();
    void Command1_Click();
    void txtClarity_Change();
    void XScaleFactor_Change();
    void YScaleFactor_Change();
    void SetStatus(const QString& detail, const QString& status);

    // "Solve!": the whole plot.
    void cmdSolve_Click();
    // The value of a box's text; with an error pending, 0 at once.
    double SolveEq(QLineEdit* box);
    // The plot's state as the last solve left it.
    const PlotState& Plot() const { return plot_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void KeyPad_Click(const char* token);
    // The error road: the window hides while the message is shown, then
    // comes back with its controls enabled.
    void StopSolve(const EvalError& error);

    EvalError pending_;
    PlotState plot_;
};

}  // namespace dw
