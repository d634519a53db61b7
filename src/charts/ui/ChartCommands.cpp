/*
 * Builds the charts controller and hooks the graph tool button to the chart window. The chart
 * window, the equation editor and the evaluator are each made on their first request and kept
 * here, so later calls get the same object.
 */
#include "charts/ui/ChartCommands.h"

#include "charts/ui/Graph.h"
#include "charts/ui/frmGraph.h"
#include "tools/ui/ToolButtons.h"

namespace dw {

ChartCommands::ChartCommands(QWidget& main, PageWindow& window, ChartState state, Services& desktop,
                             ToolButtons& tools, ToolPalettes& palettes, EmbosserSetup& setup)
    : QObject(&main),
      main_(main),
      w_(window),
      state_(state),
      desktop_(desktop),
      tools_(tools),
      palettes_(palettes),
      setup_(setup) {
    setObjectName("ChartCommands");
    // The button reaches the chart window only through this call, so the window is made and loaded
    // when the button first asks for it.
    tools_.SetGraphWindow([this]() -> QWidget* { return &GraphWindow(); });
}

ChartCommands::~ChartCommands() {
    // The main window's tool buttons outlive this controller.
    tools_.SetGraphWindow({});
}

Graph& ChartCommands::GraphWindow() {
    if (!graph_) graph_ = std::make_unique<Graph>(*this);
    graph_->Load();
    return *graph_;
}

frmGraph& ChartCommands::EquationEditor() {
    if (!editor_) editor_ = std::make_unique<frmGraph>(*this);
    return *editor_;
}

ExpressionEvaluator& ChartCommands::Evaluator() {
    if (!evaluator_) evaluator_ = MakeExpressionEvaluator();
    return *evaluator_;
}

}  // namespace dw
