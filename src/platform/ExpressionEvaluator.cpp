#include "platform/ExpressionEvaluator.h"

#include <muParser.h>

#include <cmath>
#include <limits>
#include <map>

namespace dw {

namespace {

constexpr int kSyntax = 2;
constexpr int kUnknownName = 3;
constexpr int kNoExpression = 4;
constexpr int kDomain = 5;
constexpr int kOverflow = 6;
constexpr int kDivisionByZero = 11;

constexpr double kPi = 3.14159265358979323846;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The first failure of the evaluation running on this thread, 0 for none.
// The functions and operators below record it and give no value, which every
// later step passes on.
// What failed, for the message of a value outside a domain.
thread_local int tFailure = 0;
thread_local const char* tFailureText = nullptr;

double Fail(int number, const char* text = nullptr) {
    if (tFailure == 0) {
        tFailure = number;
        tFailureText = text;
    }
    return kNaN;
}

double Add(double a, double b) { return a + b; }
double Subtract(double a, double b) { return a - b; }
double Multiply(double a, double b) { return a * b; }
double Divide(double a, double b) { return b == 0 ? Fail(kDivisionByZero) : a / b; }
double WholeQuotient(double a, double b) { return b == 0 ? Fail(kDivisionByZero) : std::floor(a / b); }
double Remainder(double a, double b) { return b == 0 ? Fail(kDivisionByZero) : a - b * std::floor(a / b); }

double Power(double a, double b) {
    if (a == 0 && b < 0) return Fail(kDivisionByZero);
    const double r = std::pow(a, b);
    // A negative number to a power that is not whole.
    if (std::isnan(r) && !std::isnan(a) && !std::isnan(b)) {
        return Fail(kDomain, "A negative number has no power that is not a whole number.");
    }
    return r;
}

// n$x: the n-th root of x. An odd whole degree takes a negative x too.
double Root(double n, double x) {
    if (n == 0) return Fail(kDivisionByZero);
    if (x < 0) {
        const bool oddWhole = std::fmod(n, 2) == 1 || std::fmod(n, 2) == -1;
        return oddWhole ? -Power(-x, 1 / n) : Fail(kDomain, "A negative number has no root of that degree.");
    }
    return Power(x, 1 / n);
}

double Negate(double a) { return -a; }
double Same(double a) { return a; }

double Sin(double x) { return std::sin(x); }
double Cos(double x) { return std::cos(x); }
double Tan(double x) { return std::tan(x); }
double ArcSin(double x) { return std::fabs(x) > 1 ? Fail(kDomain, "ARCSIN takes values from -1 to 1.") : std::asin(x); }
double ArcCos(double x) { return std::fabs(x) > 1 ? Fail(kDomain, "ARCCOS takes values from -1 to 1.") : std::acos(x); }
double ArcTan(double x) { return std::atan(x); }
double Csc(double x) { return Divide(1, std::sin(x)); }
double Sec(double x) { return Divide(1, std::cos(x)); }
double Cot(double x) { return Divide(std::cos(x), std::sin(x)); }
double Log10(double x) { return x <= 0 ? Fail(kDomain, "LOG takes values above 0.") : std::log10(x); }
double Ln(double x) { return x <= 0 ? Fail(kDomain, "LN takes values above 0.") : std::log(x); }
double Exp(double x) { return std::exp(x); }
double Sgn(double x) { return x > 0 ? 1 : x < 0 ? -1 : x; }
double Rnd(double x) { return std::round(x); }
double Dtr(double x) { return x * kPi / 180; }
double Rtd(double x) { return x * 180 / kPi; }

// The key pad's functions, each taking one value in parentheses.
const std::pair<const char*, double (*)(double)> kFunctions[] = {
    {"SIN", Sin}, {"COS", Cos}, {"TAN", Tan}, {"ARCSIN", ArcSin}, {"ARCCOS", ArcCos}, {"ARCTAN", ArcTan},
    {"CSC", Csc}, {"SEC", Sec}, {"COT", Cot}, {"LOG", Log10},     {"LN", Ln},         {"EXP", Exp},
    {"SGN", Sgn}, {"RND", Rnd}, {"DTR", Dtr}, {"RTD", Rtd},
};

bool FunctionName(const std::string& name) {
    for (const auto& [known, f] : kFunctions) {
        if (name == known) return true;
    }
    return false;
}

bool Letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool Digit(char c) { return c >= '0' && c <= '9'; }

// The characters an expression may hold. Everything else (=, <, >, a comma,
// ?, :, & and so on) would reach muParser's own operators.
bool Allowed(char c) {
    if (Letter(c) || Digit(c)) return true;
    switch (c) {
        case ' ': case '\t': case '.': case '(': case ')': case '+': case '-': case '*': case '/':
        case '^': case '$': case '%': case '\\':
            return true;
        default:
            return false;
    }
}

std::string At(int position) { return " at character " + std::to_string(position + 1); }

bool Operator(char c) {
    switch (c) {
        case '+':
        case '-':
        case '*':
        case '/':
        case '^':
        case '$':
        case '%':
        case '\\':
            return true;
        default:
            return false;
    }
}

// A value missing beside an operator, parentheses that hold nothing and
// follow no function, and a sign right after another sign, which muParser
// would report as an internal error or as a token out of place. A "+" or
// "-" may stand as a sign where no value comes before it; the other
// operators need a value on both sides. Number 0 when none of these is found.
EvalError MissingValue(const std::string& text) {
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    char before = '\0';       // the last character before, blanks left out
    bool signBefore = false;  // and it was a sign
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (blank(c)) continue;
        size_t j = i + 1;
        while (j < text.size() && blank(text[j])) ++j;
        const char after = j < text.size() ? text[j] : '\0';
        const bool valueBefore = before != '\0' && before != '(' && !Operator(before);
        const int at = static_cast<int>(i);
        const bool sign = (c == '+' || c == '-') && !valueBefore;
        if (Operator(c)) {
            const std::string op = "\"" + std::string(1, c) + "\"";
            if (sign && signBefore) {
                return {kSyntax, "The sign " + op + At(at) +
                                     " follows another sign: put it in parentheses, as in -(" +
                                     std::string(1, c) + "X)."};
            }
            if (!sign && !valueBefore) return {kSyntax, "A value is missing before " + op + At(at) + "."};
            if (after == '\0' || after == ')')
                return {kSyntax, "A value is missing after " + op + At(at) + "."};
        } else if (c == '(' && after == ')' && !Letter(before)) {
            return {kSyntax, "The parentheses" + At(at) + " hold no value."};
        }
        before = c;
        signBefore = sign;
    }
    return {};
}

// The token of an error up to the first blank (muParser gives the rest of
// the text with some of them).
std::string Word(const std::string& token) {
    const size_t blank = token.find_first_of(" \t");
    return token.substr(0, blank);
}

EvalError Describe(const mu::Parser::exception_type& e) {
    const std::string token = Word(e.GetToken());
    const int pos = e.GetPos();
    switch (e.GetCode()) {
        case mu::ecUNASSIGNABLE_TOKEN:
            if (!token.empty() && Letter(token[0])) {
                size_t n = 0;
                while (n < token.size() && (Letter(token[n]) || Digit(token[n]) || token[n] == '_')) ++n;
                const std::string name = token.substr(0, n);
                // A function without its parentheses ("SIN X").
                if (FunctionName(name)) {
                    return {kSyntax, "The function \"" + name + "\"" + At(pos) +
                                         " needs its value in parentheses, as in " + name + "(X)."};
                }
                return {kUnknownName, "Unknown name \"" + name + "\"" + At(pos) + "."};
            }
            return {kSyntax, "\"" + token + "\" cannot be read" + At(pos) + "."};
        case mu::ecUNEXPECTED_OPERATOR:
            return {kSyntax, "The operator \"" + token + "\"" + At(pos) + " is out of place."};
        case mu::ecUNEXPECTED_EOF:
            return {kSyntax, "The expression ends too early: a value or a closing parenthesis is missing."};
        case mu::ecUNEXPECTED_ARG_SEP:
            return {kSyntax, "A comma has no place in an expression."};
        case mu::ecUNEXPECTED_VAL:
        case mu::ecUNEXPECTED_VAR:
        case mu::ecUNEXPECTED_FUN:
            return {kSyntax, "\"" + token + "\"" + At(pos) +
                                 " follows a value with no operator between them (such as * for times)."};
        case mu::ecUNEXPECTED_PARENS:
            return {kSyntax, "The parenthesis" + At(pos) + " is out of place."};
        case mu::ecMISSING_PARENS:
            return {kSyntax, "A closing parenthesis is missing."};
        case mu::ecTOO_MANY_PARAMS:
            return {kSyntax, "The function \"" + token + "\" takes one value."};
        case mu::ecTOO_FEW_PARAMS:
            return {kSyntax, "The function \"" + token + "\" needs a value in its parentheses."};
        case mu::ecEMPTY_EXPRESSION:
            return {kNoExpression, "The expression is empty."};
        case mu::ecEXPRESSION_TOO_LONG:
        case mu::ecIDENTIFIER_TOO_LONG:
            return {kNoExpression, "The expression is too long."};
        case mu::ecINVALID_CHARACTERS_FOUND:
            return {kNoExpression, "The expression holds a character that has no place in it."};
        default:
            return {kSyntax, "The expression cannot be read: " + e.GetMsg()};
    }
}

class MuParserEvaluator : public ExpressionEvaluator {
public:
    MuParserEvaluator() {
        parser_.ClearFun();
        parser_.ClearConst();
        parser_.ClearOprt();
        parser_.ClearInfixOprt();
        parser_.ClearPostfixOprt();
        // Our own operators replace the built-in ones, which bring
        // comparisons, logic and assignment with them. None of them is
        // worked out ahead at parse time, so a failure is seen at every
        // evaluation.
        parser_.EnableBuiltInOprt(false);
        parser_.DefineOprtChars("+-*/^$%\\");
        parser_.DefineInfixOprtChars("+-");
        parser_.DefineOprt("+", Add, mu::prADD_SUB);
        parser_.DefineOprt("-", Subtract, mu::prADD_SUB);
        parser_.DefineOprt("*", Multiply, mu::prMUL_DIV);
        parser_.DefineOprt("/", Divide, mu::prMUL_DIV);
        parser_.DefineOprt("\\", WholeQuotient, mu::prMUL_DIV);
        parser_.DefineOprt("%", Remainder, mu::prMUL_DIV);
        parser_.DefineOprt("^", Power, mu::prPOW, mu::oaRIGHT);
        parser_.DefineOprt("$", Root, mu::prPOW, mu::oaRIGHT);
        parser_.DefineInfixOprt("-", Negate, mu::prINFIX, false);
        parser_.DefineInfixOprt("+", Same, mu::prINFIX, false);
        for (const auto& [name, f] : kFunctions) parser_.DefineFun(name, f, false);
        parser_.DefineConst("PI", kPi);
        Variable("X");
    }

    std::string Format(const std::string& expression) override {
        std::string shown;
        for (const char c : Upper(expression)) {
            if (c != ' ' && c != '\t') shown += c;
        }
        // Only whether the text can be read counts here.
        Evaluate(expression);
        if (!error_.Unreadable()) error_ = {};
        return shown;
    }

    void SetVariable(const std::string& name, double value, int16_t) override {
        error_ = {};
        const std::string upper = Upper(name);
        bool valid = !upper.empty() && Letter(upper[0]);
        for (const char c : upper) valid = valid && (Letter(c) || Digit(c));
        if (!valid || upper == "PI") {
            error_ = {kUnknownName, "\"" + name + "\" cannot be a variable."};
            return;
        }
        *Variable(upper) = value;
    }

    double Evaluate(const std::string& expression) override {
        error_ = {};
        const std::string text = Upper(expression);
        for (size_t i = 0; i < text.size(); ++i) {
            if (Allowed(text[i])) continue;
            const unsigned char c = static_cast<unsigned char>(text[i]);
            error_ = {kNoExpression, c >= 0x20 && c < 0x7f
                                         ? "The character \"" + std::string(1, text[i]) + "\"" + At(static_cast<int>(i)) +
                                               " has no place in an expression."
                                         : "The expression holds a character that has no place in it" +
                                               At(static_cast<int>(i)) + "."};
            return 0;
        }
        if (!parsed_ || text != parsedText_) {
            parsedText_ = text;
            parsed_ = true;
            parseError_ = MissingValue(text);
            try {
                if (parseError_.Number == 0) parser_.SetExpr(text);
            } catch (const mu::Parser::exception_type& e) {
                parseError_ = Describe(e);
            }
        }
        if (parseError_.Number != 0) {
            error_ = parseError_;
            return 0;
        }
        tFailure = 0;
        tFailureText = nullptr;
        double value = 0;
        try {
            value = parser_.Eval();
        } catch (const mu::Parser::exception_type& e) {
            // The first evaluation of a text reads it: a fault of form.
            parseError_ = Describe(e);
            error_ = parseError_;
            return 0;
        }
        if (tFailure == 0 && std::isfinite(value)) return value;
        const int failure = tFailure != 0 ? tFailure : std::isnan(value) ? kDomain : kOverflow;
        switch (failure) {
            case kDivisionByZero:
                error_ = {kDivisionByZero, "Division by zero."};
                break;
            case kDomain:
                error_ = {kDomain, tFailureText ? tFailureText : "The expression has no value here."};
                break;
            default:
                error_ = {kOverflow, "The value is too large."};
                break;
        }
        return 0;
    }

private:
    static std::string Upper(const std::string& text) {
        std::string out = text;
        for (char& c : out) {
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        return out;
    }

    // The storage of a variable, defined with the parser on first use.
    double* Variable(const std::string& name) {
        auto [it, added] = variables_.try_emplace(name, 0.0);
        if (added) {
            parser_.DefineVar(name, &it->second);
            // A new name may change how the text reads.
            parsed_ = false;
        }
        return &it->second;
    }

    mu::Parser parser_;
    // Node-based: the parser keeps the address of each value.
    std::map<std::string, double> variables_;
    bool parsed_ = false;
    std::string parsedText_;
    EvalError parseError_;
};

}  // namespace

std::unique_ptr<ExpressionEvaluator> MakeExpressionEvaluator() { return std::make_unique<MuParserEvaluator>(); }

}  // namespace dw
