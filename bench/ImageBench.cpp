// What the user waits for with pictures, through the main window: a large
// JPEG photo from its file to the converted page (the read, the fit, the
// conversion and the redraw), ImageMagick doing the same kind of work on the
// same file for comparison, the time and memory that opening large pictures
// takes (an A4 page scanned at 600 dpi, a JPEG of 156 megapixels, a bitmap
// stored from the top down, PNGs of 16 bits a channel) or refusing hostile
// ones takes (a progressive JPEG whose decoder would hold 1.2 GB, a JPEG of
// fill bytes beside Qt's reader alone on it), and the edge filter on a page
// of random dots, whole and cancelled.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>

#include "BenchWindow.h"
#include "app/ui/WinDWmain.h"
#include "documents/ui/EmbosserDialogs.h"
#include "image/ui/ImageCommands.h"
#include "image/ui/ImageTestSupport.h"
#include "image/ui/ImageWindows.h"
#include "platform/PictureBytes.h"
#include "platform/PictureFiles.h"
#include "platform/Prompts.h"
#include "platform/SettingsStore.h"

namespace dw {
namespace {

// A main window with a page of the given size, shown.
struct Desk : bench::BenchWindow {
    Desk(int across, int down) { NewPage(across, down, 1); }
    // File, Open, Image, the dialog answered with the path.
    void OpenPicture(const std::string& path) {
        AnswerFileDialog(path);
        window->Images->LoadImageFile();
    }
    int DotsOnPage() {
        int dots = 0;
        for (Cell c : window->State().page.PageDots.Cells()) dots += c > 0;
        return dots;
    }
};

// A 4000 x 3000 photo-like JPEG: gradients with shapes and lines, made once.
const std::string& PhotoPath() {
    static QTemporaryDir folder(QDir::tempPath() + "/dotwright-photo-XXXXXX");
    static const std::string path = [] {
        QImage photo(4000, 3000, QImage::Format_RGB32);
        QPainter p(&photo);
        QLinearGradient sky(0, 0, 4000, 3000);
        sky.setColorAt(0, QColor(30, 60, 200));
        sky.setColorAt(1, QColor(250, 230, 180));
        p.fillRect(photo.rect(), sky);
        std::mt19937 rng(3000);
        std::uniform_int_distribution<int> x(0, 3999), y(0, 2999), c(0, 255), r(20, 400);
        for (int i = 0; i < 300; ++i) {
            p.setBrush(QColor(c(rng), c(rng), c(rng)));
            p.setPen(QPen(QColor(c(rng), c(rng), c(rng)), 1 + i % 9));
            p.drawEllipse(QPoint(x(rng), y(rng)), r(rng), r(rng));
            p.drawLine(x(rng), y(rng), x(rng), y(rng));
        }
        p.end();
        const std::string file = folder.path().toStdString() + "/photo.jpg";
        photo.save(QString::fromStdString(file), "JPEG", 90);
        return file;
    }();
    return path;
}

void BM_JpegPhotoFileToConvertedPage_200x300(benchmark::State& state) {
    const std::string& photo = PhotoPath();
    Desk desk(200, 300);
    for (auto _ : state) desk.OpenPicture(photo);
    state.counters["dots"] = desk.DotsOnPage();
}
BENCHMARK(BM_JpegPhotoFileToConvertedPage_200x300)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// ImageMagick reading the same file at about the same size and thresholding
// it, as a separate process (its start-up included).
void BM_ImageMagickConvertSamePhoto(benchmark::State& state) {
    const std::string command = "/usr/bin/convert -define jpeg:size=668x668 " + PhotoPath() +
                                " -resize 668x668 -threshold 50% pbm:- > /dev/null 2>&1";
    if (std::system("test -x /usr/bin/convert") != 0) {
        state.SkipWithError("ImageMagick's convert is not installed");
        return;
    }
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) state.SkipWithError("convert failed");
    }
}
BENCHMARK(BM_ImageMagickConvertSamePhoto)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The path of a file of that name, written by `write` into a folder of the
// benchmarks, removed when they end.
std::string WrittenFile(const std::string& name, const std::function<void(const std::string& path)>& write) {
    static QTemporaryDir folder(QDir::tempPath() + "/dotwright-pictures-XXXXXX");
    const std::string path = folder.path().toStdString() + "/" + name;
    write(path);
    return path;
}

// Rows shading from white at the top to black at the bottom.
std::function<void(int y, uint8_t* bgr)> ShadedRows(int width, int height) {
    return [=](int y, uint8_t* bgr) {
        std::fill(bgr, bgr + 3 * width, static_cast<uint8_t>(255 - 255 * y / (height - 1)));
    };
}

// An A4 page scanned at 600 dpi as a 24-bit BMP, 4960 x 7016 pixels (104 MB),
// white at the top shading to black at the bottom; written once, a row at a
// time.
const std::string& A4PageBmpPath() {
    static const std::string path = WrittenFile("a4.bmp", [](const std::string& file) {
        test::WriteBmp24(file, 4960, 7016, ShadedRows(4960, 7016));
    });
    return path;
}

// A grey JPEG of 13000 x 12000 pixels (156 megapixels, about 2 MB) shading
// from black at its top-left corner to white at its bottom-right one, and
// a 6000 x 6000 BMP shading as the A4 page, stored from the top down (108 MB,
// 144 MB in colour); each written once, a row at a time.
const std::string& LargeJpegPath() {
    static const std::string path = WrittenFile("large.jpg", [](const std::string& file) {
        constexpr int kWidth = 13000, kHeight = 12000;
        test::WriteGreyJpeg(file, kWidth, kHeight, [](int y, uint8_t* grey) {
            for (int x = 0; x < kWidth; ++x) grey[x] = static_cast<uint8_t>(255 * (x + y) / (kWidth + kHeight - 2));
        });
    });
    return path;
}

const std::string& TopDownBmpPath() {
    static const std::string path = WrittenFile("top-down.bmp", [](const std::string& file) {
        test::WriteBmp24(file, 6000, 6000, ShadedRows(6000, 6000), test::BmpRows::TopDown);
    });
    return path;
}

// The time and the most the program holds resident while it opens one of
// those pictures and converts it onto a 200 x 300 page (a picture refused
// shows one message and leaves no dots). The peak is reset before each
// open, so what ran before in the process does not count.
void PeakResidentMemoryOpening(benchmark::State& state, const std::string& path) {
    Desk desk(200, 300);
    for (auto _ : state) {
        desk.window->State().page.PageDots.Fill(0);
        bench::ResetPeakResident();
        desk.OpenPicture(path);
        state.counters["peak_resident_MB"] = bench::ProcessStatusMB("VmHWM");
    }
    state.counters["dots"] = desk.DotsOnPage();
    state.counters["messages"] = desk.MessagesShown();
}

void BM_PeakResidentMemoryOpeningA4PageBmpAt600Dpi(benchmark::State& state) {
    PeakResidentMemoryOpening(state, A4PageBmpPath());
}
BENCHMARK(BM_PeakResidentMemoryOpeningA4PageBmpAt600Dpi)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PeakResidentMemoryOpeningJpeg13000x12000(benchmark::State& state) {
    PeakResidentMemoryOpening(state, LargeJpegPath());
}
BENCHMARK(BM_PeakResidentMemoryOpeningJpeg13000x12000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PeakResidentMemoryOpeningTopDownBmp6000x6000(benchmark::State& state) {
    PeakResidentMemoryOpening(state, TopDownBmpPath());
}
BENCHMARK(BM_PeakResidentMemoryOpeningTopDownBmp6000x6000)->Iterations(1)->Unit(benchmark::kMillisecond);

// A progressive CMYK JPEG of 149 bytes declaring 12 247 pixels square (just
// under 150 megapixels), whose decoder would hold 1.2 GB of coefficients:
// refused at once.
void BM_PeakResidentMemoryOpeningProgressiveCmykJpeg12247Square(benchmark::State& state) {
    static const std::string path = WrittenFile("progressive-cmyk.jpg", [](const std::string& file) {
        const QByteArray bytes = test::JpegFile(0xC2, 12247, 12247, {0x11, 0x11, 0x11, 0x11});
        std::ofstream(file, std::ios::binary).write(bytes.constData(), bytes.size());
    });
    PeakResidentMemoryOpening(state, path);
}
BENCHMARK(BM_PeakResidentMemoryOpeningProgressiveCmykJpeg12247Square)->Iterations(1)->Unit(benchmark::kMillisecond);

// PNGs of 16 bits a channel, shading from white at the top to black at the
// bottom: a camera's 6000 x 4000 in colour and an A4 page scanned at 1200 dpi
// in colour (139 megapixels), each written once, a row at a time.
const std::string& Png16Path(int width, int height) {
    static std::map<std::pair<int, int>, std::string> paths;
    std::string& path = paths[{width, height}];
    if (path.empty()) {
        path = WrittenFile("png16-" + std::to_string(width) + "x" + std::to_string(height) + ".png",
                           [=](const std::string& file) {
                               const auto shade = [=](int y, uint16_t* values) {
                                   std::fill(values, values + 3 * width,
                                             static_cast<uint16_t>(65535 - 65535LL * y / (height - 1)));
                               };
                               test::WritePng16(file, {width, height, 3, shade});
                           });
    }
    return path;
}

void BM_PeakResidentMemoryOpening16BitPng6000x4000(benchmark::State& state) {
    PeakResidentMemoryOpening(state, Png16Path(6000, 4000));
}
BENCHMARK(BM_PeakResidentMemoryOpening16BitPng6000x4000)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_PeakResidentMemoryOpening16BitPngA4PageAt1200Dpi(benchmark::State& state) {
    PeakResidentMemoryOpening(state, Png16Path(9921, 14031));
}
BENCHMARK(BM_PeakResidentMemoryOpening16BitPngA4PageAt1200Dpi)->Iterations(1)->Unit(benchmark::kMillisecond);

// A JPEG's start, then 1, 4 or 10 MB of 0xFF fill bytes and nothing else:
// the time to refuse it, and the time Qt's reader alone takes on it.
const std::string& FillJpegPath(int megabytes) {
    static std::map<int, std::string> paths;
    std::string& path = paths[megabytes];
    if (path.empty()) {
        path = WrittenFile("fill-" + std::to_string(megabytes) + ".jpg", [=](const std::string& file) {
            const std::string bytes = "\xFF\xD8" + std::string(static_cast<size_t>(megabytes) << 20, '\xFF');
            std::ofstream(file, std::ios::binary) << bytes;
        });
    }
    return path;
}

void BM_RefusingAJpegOfFillBytes(benchmark::State& state) {
    const std::string& path = FillJpegPath(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (ReadPictureFile(path, QSize(667, 667)).Status.Ok()) state.SkipWithError("the file opened");
    }
}
BENCHMARK(BM_RefusingAJpegOfFillBytes)->Arg(1)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond);

void BM_QtsReaderAloneOnAJpegOfFillBytes(benchmark::State& state) {
    const QString path = QString::fromStdString(FillJpegPath(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        benchmark::DoNotOptimize(reader.size());
        if (!reader.read().isNull()) state.SkipWithError("the file opened");
    }
}
BENCHMARK(BM_QtsReaderAloneOnAJpegOfFillBytes)->Arg(1)->Arg(4)->Arg(10)->Unit(benchmark::kMillisecond);

DotGrid RandomDots(int across, int down) {
    DotGrid page(across, down);
    std::mt19937 rng(5105);
    std::bernoulli_distribution dot(0.5);
    for (Cell& c : page.Cells()) c = dot(rng) ? 1 : 0;
    return page;
}

// The whole filter from the menu: snapshot, sweeps, every area, the redraws.
void EdgeFilterRandomDots(benchmark::State& state, int across, int down) {
    Desk desk(across, down);
    const DotGrid random = RandomDots(across, down);
    for (auto _ : state) {
        state.PauseTiming();
        desk.window->State().page.PageDots = random;
        state.ResumeTiming();
        desk.window->Images->MenuEdgeFilter_Click();
    }
}

void BM_EdgeFilterRandomDots_200x300(benchmark::State& state) { EdgeFilterRandomDots(state, 200, 300); }
BENCHMARK(BM_EdgeFilterRandomDots_200x300)->Unit(benchmark::kMillisecond);

void BM_EdgeFilterRandomDots_1000x1000(benchmark::State& state) { EdgeFilterRandomDots(state, 1000, 1000); }
BENCHMARK(BM_EdgeFilterRandomDots_1000x1000)->Unit(benchmark::kMillisecond);

// The time from a press of "Cancel Edge Filter" to the page being back, on a
// page large enough that the filter is still running when it comes.
void BM_EdgeFilterCancelTakesEffect(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const int pressAfterMs = static_cast<int>(state.range(1));
    Desk desk(side, side);
    const DotGrid random = RandomDots(side, side);
    ImageCommands& images = *desk.window->Images;
    for (auto _ : state) {
        desk.window->State().page.PageDots = random;
        QElapsedTimer sincePress;
        QTimer::singleShot(pressAfterMs, [&] {
            if (images.EdgeCancelWindow) images.EdgeCancelWindow->Command1->click();
            sincePress.start();
        });
        images.MenuEdgeFilter_Click();
        if (!images.EdgeFilterCancel || !sincePress.isValid()) {
            state.SkipWithError("the filter ended before the press");
            break;
        }
        state.SetIterationTime(sincePress.nsecsElapsed() / 1e9);
    }
}
BENCHMARK(BM_EdgeFilterCancelTakesEffect)
    ->Args({200, 0})
    ->Args({3000, 150})
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace dw
