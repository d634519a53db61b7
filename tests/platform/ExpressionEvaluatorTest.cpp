/*
 * Checks the evaluator from MakeExpressionEvaluator: every key pad token reads, names read in any
 * case, failing texts get their own error numbers and descriptions, and a kept parse follows the
 * variable. Each test reuses one evaluator, so the cases also show that Error() describes only the
 * latest call. Numbers 2 to 4 mark unreadable texts; 5, 6 and 11 mark texts that read but have no
 * value.
 */
#include "platform/ExpressionEvaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "charts/core/EquationText.h"

namespace dw::test {
namespace {

// Rounds to the double nearest pi, which results such as ARCSIN(1) must match within 1e-12.
constexpr double kPi = 3.14159265358979323846;

// Keys must equal the key pad's tokens, so ARCSIN, DTR and RTD appear without a parenthesis; 3$8
// reads as the cube root of 8, which is 2.
TEST(ExpressionEvaluator, EveryKeyPadTokenReads) {
    // An expression with each key's token, as the key pad and a user write it.
    const std::map<std::string, std::pair<std::string, double>> uses = {
        {"SIN(", {"SIN(PI/2)", 1}},     {"COS(", {"COS(0)", 1}},         {"TAN(", {"TAN(PI/4)", 1}},
        {"LOG(", {"LOG(1000)", 3}},     {"LN(", {"LN(1)", 0}},           {"ARCSIN", {"ARCSIN(1)", kPi / 2}},
        {"ARCCOS(", {"ARCCOS(1)", 0}},  {"ARCTAN(", {"ARCTAN(1)", kPi / 4}}, {"^", {"2^10", 1024}},
        {"$", {"3$8", 2}},              {"CSC(", {"CSC(PI/2)", 1}},      {"SEC(", {"SEC(0)", 1}},
        {"COT(", {"COT(PI/4)", 1}},     {"Exp(", {"Exp(0)", 1}},         {"PI", {"PI", kPi}},
        {"DTR", {"DTR(180)", kPi}},     {"RTD", {"RTD(PI)", 180}},       {"\\", {"7\\2", 3}},
        {"%", {"7%2", 1}},              {"RND(", {"RND(2.5)", 3}},       {"^2", {"3^2", 9}},
        {"2$", {"2$9", 3}},             {"(", {"(1+2)*3", 9}},           {")", {"2*(3-1)", 4}},
        {"*", {"2*3", 6}},              {"/", {"6/4", 1.5}},             {".", {".5", 0.5}},
        {"SGN(", {"SGN(-3)", -1}},      {"+", {"1+2", 3}},               {"-", {"5-7", -2}},
    };
    auto evaluator = MakeExpressionEvaluator();
    // Every key must have an entry, so a new key pad token fails this test until one is added.
    for (const KeyPadKey& key : KeyPad()) {
        const std::string token = key.Token;
        if (token.size() == 1 && token[0] >= '0' && token[0] <= '9') {
            EXPECT_EQ(evaluator->Evaluate(token), token[0] - '0');
            continue;
        }
        // ASSERT rather than EXPECT, because at() below would throw for a missing token.
        ASSERT_TRUE(uses.count(token)) << "no use of " << token;
        const auto& [text, value] = uses.at(token);
        EXPECT_NEAR(evaluator->Evaluate(text), value, 1e-12) << text;
        EXPECT_EQ(evaluator->Error().Number, 0) << text << ": " << evaluator->Error().Description;
    }
}

// The cases pin precedence: 2^3^2 is 2^9 = 512, so ^ groups from the right; -X^2 at X=3 is -9, so
// ^ binds before the sign.
TEST(ExpressionEvaluator, TheLanguageReadsWithoutRegardToCase) {
    struct Case {
        const char* text;
        double x;
        double value;
    } cases[] = {
        {"sin(x)", kPi / 2, 1}, {"2*x^2+10*x", 3, 48}, {"-X^2", 3, -9},      {"2^3^2", 1, 512},
        {"2$X+1", 16, 5},       {"3$-8", 0, -2},       {"-7\\2", 0, -4},     {"-7%2", 0, 1},
        {"7.5%2", 0, 1.5},      {"+X", 4, 4},          {"X*-2", 4, -8},      {" 1 + 2 ", 0, 3},
        {"1E3", 0, 1000},       {"SGN(X)", 0, 0},      {"rnd(-2.5)", 0, -3}, {"Exp(1)", 0, std::exp(1.0)},
        {"2--X", 1, 3},         {"2 - -X", 1, 3},      {"-(-X)", 5, 5},      {"1E-3+2^-1", 0, 0.501},
    };
    auto evaluator = MakeExpressionEvaluator();
    // Division and remainder floor: -7\2 is floor(-3.5) = -4 and -7%2 is -7 - 2*(-4) = 1. A sign
    // may follow an operator, so 2--X at X=1 is 3.
    for (const Case& c : cases) {
        evaluator->SetVariable("x", c.x, 0);
        EXPECT_NEAR(evaluator->Evaluate(c.text), c.value, 1e-12) << c.text;
        EXPECT_EQ(evaluator->Error().Number, 0) << c.text << ": " << evaluator->Error().Description;
    }
    // Format upper-cases names and drops spaces even when it cannot read the text: 2X has no
    // operator, so the text comes back with error 2.
    EXPECT_EQ(evaluator->Format("sin( x ) + Exp(2 x)"), "SIN(X)+EXP(2X)");
    EXPECT_EQ(evaluator->Error().Number, 2);
    EXPECT_EQ(evaluator->Format("2 * x"), "2*X");
    EXPECT_EQ(evaluator->Error().Number, 0);
}

// Positions count characters from 1, spaces included, so the + of " + " is character 2.
TEST(ExpressionEvaluator, UnreadableTextsAndTextsWithoutAValueGetTheirOwnNumbers) {
    struct Case {
        const char* text;
        int number;
        const char* description;  // "" to check only that there is one
    } cases[] = {
        {"SIN(X", 2, "A closing parenthesis is missing."},
        {"X+", 2, "A value is missing after \"+\" at character 2."},
        // A value missing beside an operator, said so in the user's terms.
        {"-", 2, "A value is missing after \"-\" at character 1."},
        {" + ", 2, "A value is missing after \"+\" at character 2."},
        {"X--", 2, "A value is missing after \"-\" at character 3."},
        {"2*(-)", 2, "A value is missing after \"-\" at character 4."},
        {"*2", 2, "A value is missing before \"*\" at character 1."},
        {"2-^3", 2, "A value is missing before \"^\" at character 3."},
        {"1+()", 2, "The parentheses at character 3 hold no value."},
        {"--X", 2, "The sign \"-\" at character 2 follows another sign: put it in parentheses, as in -(-X)."},
        // A function without its parentheses.
        {"sin x", 2, "The function \"SIN\" at character 1 needs its value in parentheses, as in SIN(X)."},
        {"2+LOG", 2, "The function \"LOG\" at character 3 needs its value in parentheses, as in LOG(X)."},
        {"3X", 2, ""},
        {"(1)(2)", 2, ""},
        {"SIN()", 2, ""},
        {"1e400", 2, ""},
        {"ARCSINX)", 3, "Unknown name \"ARCSINX\" at character 1."},
        {"FOO(X)", 3, ""},
        {"2PI", 2, ""},
        {"PI2", 3, ""},
        {"", 4, "The expression is empty."},
        {"   ", 4, ""},
        {"X=5", 4, "The character \"=\" at character 2 has no place in an expression."},
        {"1<2", 4, ""},
        {"1,5", 4, ""},
        {"1?2:3", 4, ""},
        {"X\xc3\xa9", 4, ""},
        {"1/0", 11, "Division by zero."},
        {"X%0", 11, ""},
        {"0^-1", 11, ""},
        {"CSC(0)", 11, ""},
        {"LOG(0)", 5, "LOG takes values above 0."},
        {"LN(-1)", 5, ""},
        {"ARCSIN(2)", 5, "ARCSIN takes values from -1 to 1."},
        {"2$-4", 5, ""},
        {"(-8)^(1/3)", 5, ""},
        {"EXP(1000)", 6, "The value is too large."},
        {"1E308*10", 6, ""},
    };
    auto evaluator = MakeExpressionEvaluator();
    // X is 1, so texts naming X fail only for their own reason, as X%0 does.
    evaluator->SetVariable("X", 1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Twice: the second time from the kept parse.
        for (int round = 0; round < 2; ++round) {
            // A failing call returns 0. The second round, from the kept parse, must repeat the
            // same number and description.
            EXPECT_EQ(evaluator->Evaluate(c.text), 0);
            const EvalError& error = evaluator->Error();
            EXPECT_EQ(error.Number, c.number) << error.Description;
            // 1e400 overflows while read and counts as unreadable (2), whereas 1E308*10 overflows
            // while evaluated and gets 6.
            EXPECT_EQ(error.Unreadable(), c.number >= 2 && c.number <= 4);
            if (*c.description)
                EXPECT_EQ(error.Description, c.description);
            else
                EXPECT_FALSE(error.Description.empty());
        }
    }
    // Every call leaves its own outcome.
    EXPECT_EQ(evaluator->Evaluate("X"), 1);
    EXPECT_EQ(evaluator->Error().Number, 0);
}

TEST(ExpressionEvaluator, AKeptParseFollowsTheVariable) {
    auto evaluator = MakeExpressionEvaluator();
    for (int round = 0; round < 2; ++round) {
        for (double x : {-2.0, 0.0, 0.5, 3.0}) {
            evaluator->SetVariable("X", x, 0);
            EXPECT_DOUBLE_EQ(evaluator->Evaluate("SIN(X)*X"), std::sin(x) * x);
            // 1/X has no value at 0 only.
            evaluator->Evaluate("1/X");
            // 11 at X=0 only; the next value, 0.5, must clear it in both rounds.
            EXPECT_EQ(evaluator->Error().Number, x == 0 ? 11 : 0);
        }
    }
    // A variable name that cannot be read is refused with error 3.
    evaluator->SetVariable("2X", 1, 0);
    EXPECT_EQ(evaluator->Error().Number, 3);
}

}  // namespace
}  // namespace dw::test
