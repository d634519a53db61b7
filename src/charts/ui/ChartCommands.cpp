#include "charts/ui/ChartCommands.h"

#include "app/ui/WinDWmain.h"
#include "charts/ui/Graph.h"
#include "charts/ui/frmGraph.h"
#include "tools/ui/ToolButtons.h"

namespace dw {

ChartCommands::ChartCommands(WinDWmain& window) : QObject(&window), w_(window) {
    setObjectName("ChartCommands");
    graph_ = std::make_unique<Graph>(*this);
    w_.Tools().SetGraphWindow(graph_.get());
}

ChartCommands::~ChartCommands() = default;

Graph& ChartCommands::GraphWindow() {
    graph_->Load();
    return *graph_;
}

frmGraph& ChartCommands::EquationEditor() {
    if (!editor_) editor_ = std::make_unique<frmGraph>(*this);
    return *editor_;
}

ExpressionEvaluator& ChartCommands::Evaluator() {
    if (!evaluator_) evaluator_ = makeEvaluator();
    return *evaluator_;
}

}  // namespace dw
