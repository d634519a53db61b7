// Picture files as File, Open, Image reads them for a conversion surface of
// 667 pixels: the input is the file's content. Read under a name without a
// suffix and under one of the dialog's five (chosen by the content), it gives
// the same result, since a picture is told by its content. The result is no
// picture, with a reason (a picture of more than kMostPicturePixels refused
// with its size in pixels), or a picture of positive size within that limit
// that never keeps more memory than Qt's readers allow a picture by default,
// with their limit back as it was. A picture read then goes through the fit
// and the conversion (PictureFitCheck.h).
#include <QImageReader>
#include <functional>
#include <string>

#include "FuzzSupport.h"
#include "PictureFitCheck.h"
#include "platform/PictureFiles.h"

namespace {

using namespace dw;

constexpr const char* kNames[] = {"picture.bmp", "picture.ico", "picture.gif", "picture.jpg", "picture.emf"};
constexpr QSize kSurface(667, 667);

void CheckRead(const PictureRead& read, const std::string& path, int usualLimit) {
    DW_FUZZ_CHECK(QImageReader::allocationLimit() == usualLimit);
    DW_FUZZ_CHECK(read.Status.Path == path);
    DW_FUZZ_CHECK(read.Status.Ok() == !read.image.isNull());
    const int64_t pixels = int64_t{read.size.width()} * read.size.height();
    if (!read.Status.Ok()) {
        DW_FUZZ_CHECK(!read.Status.Reason.empty());
        if (read.Status.Error == FileError::TooLarge) {
            DW_FUZZ_CHECK(pixels > kMostPicturePixels);
            const std::string size = std::to_string(read.size.width()) + " by " + std::to_string(read.size.height());
            DW_FUZZ_CHECK(read.Status.Reason.find(size + " pixels") != std::string::npos);
        } else {
            DW_FUZZ_CHECK(pixels <= kMostPicturePixels);
        }
        return;
    }
    DW_FUZZ_CHECK(!read.size.isEmpty() && pixels <= kMostPicturePixels);
    DW_FUZZ_CHECK(!read.image.size().isEmpty());
    DW_FUZZ_CHECK(read.image.sizeInBytes() <= qsizetype{usualLimit} << 20);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::StartGuiApplication();
    // The readers' warnings would bury the run's own output.
    static const bool quiet = [] {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        return true;
    }();
    (void)quiet;
    static const int usualLimit = QImageReader::allocationLimit();

    const std::string_view bytes = fuzz::Bytes(data, size);
    const size_t hash = std::hash<std::string_view>{}(bytes);
    const std::string plainPath = fuzz::ScratchFile("picture", bytes);
    const PictureRead plain = ReadPictureFile(plainPath, kSurface);
    CheckRead(plain, plainPath, usualLimit);
    const std::string namedPath = fuzz::ScratchFile(kNames[hash % std::size(kNames)], bytes);
    const PictureRead named = ReadPictureFile(namedPath, kSurface);
    CheckRead(named, namedPath, usualLimit);
    DW_FUZZ_CHECK(named.Status.Error == plain.Status.Error && named.Status.Reason == plain.Status.Reason);
    DW_FUZZ_CHECK(named.size == plain.size && named.image == plain.image);

    if (plain.Status.Ok()) {
        fuzz::FitSetting setting;
        setting.across = 100;
        setting.down = 150;
        setting.maintainAspect = hash >> 8 & 1;
        setting.slider = static_cast<int>(hash >> 16) % 101;
        fuzz::CheckPictureFit(plain.image, plain.size, setting);
    }
    return 0;
}
