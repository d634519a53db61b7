// The charts of the main window: the chart window Graph, which the graph tool
// button shows and hides, the equation editor frmGraph that the chart window
// opens, and the expression evaluator the plotter calls. The main window
// creates this controller; the windows are made once and then only hidden.
#pragma once

#include <QObject>
#include <QWidget>
#include <memory>

#include "charts/core/ChartArea.h"
#include "page/core/PageImage.h"
#include "page/core/PageOfDots.h"
#include "platform/ExpressionEvaluator.h"
#include "tools/core/Selection.h"
#include "tools/core/ToolState.h"

namespace dw {

class EmbosserSetup;
class Graph;
class PageWindow;
class ToolButtons;
class ToolPalettes;
class frmGraph;
struct Services;

// The parts of the program's state that the charts and the plotter work on.
struct ChartState {
    PageOfDots& page;
    SelectionState& selection;
    const PageView& view;
    GraphArea& graph;
    ToolPoints& points;
    FillState& fill;
    const LineStyleState& lineStyle;
    ToolFlags& tools;
};

class ChartCommands : public QObject {
    Q_OBJECT
  public:
    // The windows stand beside `main`; the graph tool button of `tools` shows
    // the chart window; the charts draw with the fill palette of `palettes`
    // and take the page size from the embosser setup.
    ChartCommands(QWidget& main, PageWindow& window, ChartState state, Services& desktop, ToolButtons& tools,
                  ToolPalettes& palettes, EmbosserSetup& setup);
    ~ChartCommands() override;

    QWidget& MainWindow() { return main_; }
    PageWindow& Window() { return w_; }
    ChartState& State() { return state_; }
    Services& Desktop() { return desktop_; }
    ToolPalettes& Palettes() { return palettes_; }
    EmbosserSetup& Setup() { return setup_; }
    // The chart window, made and loaded (its size boxes filled) on first use.
    Graph& GraphWindow();
    // The equation editor, made on first use; null until then.
    frmGraph& EquationEditor();
    frmGraph* EquationEditorWindow() const { return editor_.get(); }
    // The evaluator, made on its first use and kept for the run.
    ExpressionEvaluator& Evaluator();

  private:
    QWidget& main_;
    PageWindow& w_;
    ChartState state_;
    Services& desktop_;
    ToolButtons& tools_;
    ToolPalettes& palettes_;
    EmbosserSetup& setup_;
    std::unique_ptr<Graph> graph_;
    std::unique_ptr<frmGraph> editor_;
    std::unique_ptr<ExpressionEvaluator> evaluator_;
};

}  // namespace dw
