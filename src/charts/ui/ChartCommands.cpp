#include "charts/ui/ChartCommands.h"

#include "app/ui/WinDWmain.h"
#include "charts/ui/Graph.h"
#include "charts/ui/frmGraph.h"
#include "tools/ui/ToolButtons.h"

namespace dw {

ChartCommands::ChartCommands(WinDWmain& window) : QObject(&window), w_(window) {
    setObjectName("ChartCommands");
    w_.Tools().SetGraphWindow([this]() -> QWidget* { return &GraphWindow(); });
}

ChartCommands::~ChartCommands() {
    // The main window's tool buttons outlive this controller.
    w_.Tools().SetGraphWindow({});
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
