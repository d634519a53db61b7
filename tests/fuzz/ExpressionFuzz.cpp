// The equation editor's texts as outside input: the rewrite of "2X" into
// "2*X", then the evaluator at a few values of X, its display form, and the
// leading number the resolution box is read by. Checks that each call leaves
// a known outcome with a description of our own, that a value without an
// error is a finite number, and that the kept parse of a text gives what a
// fresh evaluator gives.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "charts/core/EquationText.h"
#include "ground/core/Numbers.h"
#include "platform/ExpressionEvaluator.h"

namespace {

bool KnownNumber(int n) { return n == 0 || (n >= 2 && n <= 6) || n == 11; }

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string equation = dw::InsertImplicitMultiplication(text);
    static auto kept = dw::MakeExpressionEvaluator();
    auto fresh = dw::MakeExpressionEvaluator();
    for (const double x : {0.0, -1.5, 10.0}) {
        kept->SetVariable("X", x, 0);
        fresh->SetVariable("X", x, 0);
        const double a = kept->Evaluate(equation);
        const dw::EvalError ea = kept->Error();
        const double b = fresh->Evaluate(equation);
        const dw::EvalError eb = fresh->Error();
        Check(KnownNumber(ea.Number));
        Check(ea.Number == 0 || !ea.Description.empty());
        // Every unreadable text gets a description of its own, never the
        // parser's fallback ("Internal error").
        Check(ea.Description.rfind("The expression cannot be read:", 0) == std::string::npos);
        Check(ea.Number != 0 || std::isfinite(a));
        Check(ea.Number == eb.Number && ea.Description == eb.Description);
        Check(ea.Number != 0 || a == b || (std::isnan(a) && std::isnan(b)));
    }
    const std::string shown = kept->Format(equation);
    Check(kept->Error().Number == 0 || kept->Error().Unreadable());
    Check(shown.size() <= equation.size());
    dw::LeadingNumber(text);
    return 0;
}
