// The charts of the main window: the chart window Graph, which the graph tool
// button shows and hides, the equation editor frmGraph that the chart window
// opens, and the expression evaluator the plotter calls. The main window
// creates this controller; the windows are made once and then only hidden.
#pragma once

#include <QObject>
#include <memory>

#include "platform/ExpressionEvaluator.h"

namespace dw {

class Graph;
class WinDWmain;
class frmGraph;

class ChartCommands : public QObject {
    Q_OBJECT
  public:
    explicit ChartCommands(WinDWmain& window);
    ~ChartCommands() override;

    WinDWmain& Main() { return w_; }
    // The chart window, made and loaded (its size boxes filled) on first use.
    Graph& GraphWindow();
    // The equation editor, made on first use; null until then.
    frmGraph& EquationEditor();
    frmGraph* EquationEditorWindow() const { return editor_.get(); }
    // The evaluator, made on its first use and kept for the run.
    ExpressionEvaluator& Evaluator();

  private:
    WinDWmain& w_;
    std::unique_ptr<Graph> graph_;
    std::unique_ptr<frmGraph> editor_;
    std::unique_ptr<ExpressionEvaluator> evaluator_;
};

}  // namespace dw
