/*
 * Registers the built braille and Moon font files once per suite and checks them by drawing. Each
 * glyph is rendered alone onto a white image, and its separate dark blobs are counted as dots. The
 * counts are compared with what the dot tables say a glyph holds, and whole images are compared
 * where two characters must draw alike.
 */
#include "platform/Fonts.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <vector>

#include "page/core/BrailleCells.h"
#include "platform/AppFolder.h"
#include "text/core/DotFonts.h"

namespace dw {
namespace {

// The separate dark blobs of an image (4-connected), each dot of a braille
// glyph being one.
int CountBlobs(const QImage& image) {
    const int w = image.width(), h = image.height();
    // One seen flag per pixel, row-major, sized in size_t so that w*h is computed wide.
    std::vector<char> seen(static_cast<size_t>(w) * h, 0);
    // Pixels of grey 128 or lighter are not dark, so a faint fringe between two close dots does
    // not join them.
    auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    int blobs = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (seen[y * w + x] || !dark(x, y)) continue;
            ++blobs;
            // An explicit stack instead of recursion, so a large blob cannot run the call stack
            // deep.
            std::vector<std::pair<int, int>> stack{{x, y}};
            seen[y * w + x] = 1;
            while (!stack.empty()) {
                auto [cx, cy] = stack.back();
                stack.pop_back();
                const int nx[] = {cx - 1, cx + 1, cx, cx};
                const int ny[] = {cy, cy, cy - 1, cy + 1};
                for (int k = 0; k < 4; ++k) {
                    if (nx[k] < 0 || ny[k] < 0 || nx[k] >= w || ny[k] >= h) continue;
                    if (seen[ny[k] * w + nx[k]] || !dark(nx[k], ny[k])) continue;
                    seen[ny[k] * w + nx[k]] = 1;
                    stack.push_back({nx[k], ny[k]});
                }
            }
        }
    }
    return blobs;
}

QImage Render(const QString& family, QChar c) {
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(family);
    font.setPixelSize(120);
    // Without font merging, Qt cannot draw a character this family lacks from another font, so
    // every dot counted comes from this family.
    font.setStyleStrategy(QFont::NoFontMerging);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(0, 0, 200, 200), Qt::AlignCenter, QString(c));
    return image;
}

class BuiltFonts : public ::testing::Test {
protected:
    // Runs once before the suite; each call returns the family name its file registered, kept for
    // every test.
    static void SetUpTestSuite() {
        dotwright = RegisterFontFile(ApplicationFolder() + "/Dotwright.ttf");
        quintrel = RegisterFontFile(ApplicationFolder() + "/QovBraille.ttf");
        moon = RegisterFontFile(ApplicationFolder() + "/QovMoon.ttf");
    }
    static inline std::string dotwright, quintrel, moon;
};

TEST_F(BuiltFonts, HaveTheirFamilies) {
    EXPECT_EQ(dotwright, "Dotwright");
    EXPECT_EQ(quintrel, "Quintrel Braille");
    EXPECT_EQ(moon, "QovMoon");
    for (const char* family : {"Dotwright", "Quintrel Braille", "QovMoon"}) EXPECT_TRUE(FontFamilyAvailable(family));
}

TEST_F(BuiltFonts, EveryMoonCharacterShowsTheDotsTheMoonStamperSets) {
    for (int code = 32; code <= 126; ++code) {
        const std::string_view glyph = GlyphOf(DotFont::Moon, code);
        // Each '1' in a Moon glyph string is one dot, so the count of '1's is the number of blobs
        // expected.
        const int dots = static_cast<int>(std::count(glyph.begin(), glyph.end(), '1'));
        EXPECT_EQ(CountBlobs(Render("QovMoon", QChar(code))), dots) << "'" << static_cast<char>(code) << "'";
    }
    EXPECT_EQ(Render("QovMoon", 'q'), Render("QovMoon", 'Q'));
    EXPECT_EQ(Render("QovMoon", '+'), Render("QovMoon", 'G'));
}

TEST_F(BuiltFonts, AShowsExactlyOneDot) { EXPECT_EQ(CountBlobs(Render("Dotwright", 'A')), 1); }

TEST_F(BuiltFonts, EveryCharacterIsTheCellOfItsMask) {
    for (const char* family : {"Dotwright", "Quintrel Braille"}) {
        for (int mask = 0; mask < 64; ++mask) {
            const char c = MaskToBrailleChar(mask);
            // Each of the 64 six-dot masks must draw one dot per set bit: mask 5, with bits 0 and
            // 2 set, draws two.
            EXPECT_EQ(CountBlobs(Render(family, QChar(c))), std::popcount(static_cast<unsigned>(mask)))
                << family << " '" << c << "'";
        }
    }
}

TEST_F(BuiltFonts, LowerCaseDrawsLikeUpperCase) {
    for (char c : std::string("abcxyz{|}~`")) {
        // ASCII puts each of these characters 32 below its pair: a to A, { to [, and ` to @.
        const char upper = static_cast<char>(c - 32);
        EXPECT_EQ(Render("Dotwright", QChar(c)), Render("Dotwright", QChar(upper))) << c;
    }
}

TEST(Fonts, AMissingFileRegistersNothing) {
    // An unreadable file gives an empty family name rather than a failure.
    EXPECT_EQ(RegisterFontFile("/nonexistent/none.ttf"), "");
    EXPECT_FALSE(FontFamilyAvailable("No Such Braille Face"));
}

}  // namespace
}  // namespace dw
