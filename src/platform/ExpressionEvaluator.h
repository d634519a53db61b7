// The expression evaluator the equation plotter calls: it sets the variable
// X, evaluates an expression text to a number and gives the display form of
// an expression. Every call leaves its outcome in Error(): number 0 when it
// succeeded; 2 to 4 when the text cannot be read (2 a fault of form, 3 an
// unknown name, 4 an empty text, a character that has no place in an
// expression, or a text too long); other numbers when the text has no value
// (5 a value outside a function's domain, 6 a result too large, 11 a
// division by zero).
//
// The language is the key pad's, names without regard to case: numbers with
// an optional decimal point and exponent, X, PI, + - * / and ^ (a power),
// n$x (the n-th root of x, so 2$X is the square root), a\b (the whole part
// of a / b, rounded down) and a%b (the remainder a - b * (a\b)), parentheses,
// a leading sign, and the functions SIN COS TAN ARCSIN ARCCOS ARCTAN CSC SEC
// COT LOG (base 10) LN EXP SGN RND (to the nearest whole number, halves away
// from zero) DTR (degrees to radians) RTD (radians to degrees), each taking
// one value in parentheses. Nothing else is read: no assignment, no
// comparison, no comma.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace dw {

struct EvalError {
    int Number = 0;
    std::string Description;

    bool Unreadable() const { return Number >= 2 && Number <= 4; }
};

class ExpressionEvaluator {
public:
    virtual ~ExpressionEvaluator() = default;

    // The expression as it is shown after "y=": names in upper case, blanks
    // left out. An unreadable text comes back in upper case with its error.
    virtual std::string Format(const std::string& expression) = 0;
    // Gives the variable (X) its value; the flag is not used.
    virtual void SetVariable(const std::string& name, double value, int16_t flag) = 0;
    // The value of the expression at the variables' current values; 0 with
    // the error when it has none.
    virtual double Evaluate(const std::string& expression) = 0;

    const EvalError& Error() const { return error_; }

protected:
    EvalError error_;
};

// The evaluator over muParser. The last expression read is kept parsed while
// its text stays the same, so a plot parses its equation once.
std::unique_ptr<ExpressionEvaluator> MakeExpressionEvaluator();

}  // namespace dw
