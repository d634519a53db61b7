// Picture files as File, Open, Image reads them for a conversion surface of
// 667 pixels: the input is the file's content. Read under a name without a
// suffix and under one of the dialog's five (chosen by the content), it gives
// the same result, since a picture is told by its content. The result is no
// picture, with a reason (a picture that would be decoded whole with more
// than kMostPicturePixels, or whose reading would take the memory of more,
// refused with its size in pixels), or a picture of positive size that never
// keeps more memory than Qt's readers allow a picture by default, and that
// fits the surface when its own size is past kMostPicturePixels; Qt's limit
// is back as it was. Reading the file's header, whatever it holds, takes at
// most kMostHeaderReads reads of kMostHeaderBytes in all, counted on the
// device, and leaves the device where it was. An uncompressed bitmap with the
// sign of its height turned (the same rows stored from the top down instead
// of from the bottom up, or the other way round) gives the same result with
// the picture upside down. A picture read then goes through the fit and the
// conversion (PictureFitCheck.h). A JPEG is read with at most
// kMostKeptJpegMarkers of the markers libjpeg keeps for Qt's reader.
#include <QImageReader>
#include <QtEndian>
#include <climits>
#include <functional>
#include <string>

#include "CountedReads.h"
#include "FuzzSupport.h"
#include "PictureFitCheck.h"
#include "platform/PictureFiles.h"
#include "platform/PictureHeaders.h"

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
            const std::string size = std::to_string(read.size.width()) + " by " + std::to_string(read.size.height());
            DW_FUZZ_CHECK(read.Status.Reason.find(size + " pixels") != std::string::npos);
            // Past the most pixels, or within them and past the most memory,
            // given as more megapixels than the most.
            const std::string memory = "takes the memory of ";
            const size_t at = read.Status.Reason.find(memory);
            DW_FUZZ_CHECK((at == std::string::npos) == (pixels > kMostPicturePixels));
            if (at != std::string::npos) {
                const long long megapixels = std::stoll(read.Status.Reason.substr(at + memory.size()));
                DW_FUZZ_CHECK(megapixels * 1'000'000 > kMostPicturePixels);
            }
        }
        return;
    }
    DW_FUZZ_CHECK(!read.size.isEmpty());
    DW_FUZZ_CHECK(!read.image.size().isEmpty());
    DW_FUZZ_CHECK(read.image.sizeInBytes() <= qsizetype{usualLimit} << 20);
    if (pixels > kMostPicturePixels) {
        DW_FUZZ_CHECK(read.image.width() <= kSurface.width() && read.image.height() <= kSurface.height());
    }
}

// The same bytes with the sign of the height turned, when they begin like an
// uncompressed bitmap (no colour runs, which only rows stored from the bottom
// up may have); empty otherwise.
std::string BitmapTwin(std::string_view bytes) {
    if (bytes.size() < 34 || bytes.substr(0, 2) != "BM") return {};
    const auto field = [&](size_t at) { return qFromLittleEndian<qint32>(bytes.data() + at); };
    const qint32 height = field(22);
    const qint32 compression = field(30);
    if (field(14) < 40 || height == 0 || height == INT_MIN || (compression != 0 && compression != 3)) return {};
    std::string twin(bytes);
    qToLittleEndian<qint32>(-height, twin.data() + 22);
    return twin;
}

// A bitmap and its twin give the same result, the picture upside down unless
// it was reduced (blocks cut at the bottom edge are not those at the top).
void CheckTwins(const PictureRead& read, const PictureRead& twin) {
    DW_FUZZ_CHECK(twin.Status.Error == read.Status.Error && twin.Status.Reason == read.Status.Reason);
    DW_FUZZ_CHECK(twin.size == read.size && twin.image.size() == read.image.size());
    if (read.Status.Ok() && read.image.size() == read.size) {
        DW_FUZZ_CHECK(twin.image == read.image.mirrored(false, true));
    }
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
    {
        CountedReads file(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
        file.seek(static_cast<qint64>(hash % (bytes.size() + 1)));
        const qint64 before = file.pos();
        (void)ReadPictureHeader(file);
        DW_FUZZ_CHECK(file.reads <= kMostHeaderReads && file.bytes <= kMostHeaderBytes);
        DW_FUZZ_CHECK(file.pos() == before);
    }
    {
        // A JPEG's reader is given at most kMostKeptJpegMarkers of the
        // markers libjpeg keeps for it, whatever the file holds: the copy
        // leaves out whole markers, and a walk of it leaves out nothing more.
        const JpegMarkers markers =
            KeepFewJpegMarkers(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
        DW_FUZZ_CHECK(markers.kept <= kMostKeptJpegMarkers);
        DW_FUZZ_CHECK((markers.leftOut > 0) == !markers.bytes.isEmpty());
        if (markers.leftOut > 0) {
            DW_FUZZ_CHECK(static_cast<size_t>(markers.bytes.size()) + 4 * markers.leftOut <= bytes.size());
            const JpegMarkers again = KeepFewJpegMarkers(markers.bytes);
            DW_FUZZ_CHECK(again.leftOut == 0 && again.kept == markers.kept);
        }
    }
    const std::string plainPath = fuzz::ScratchFile("picture", bytes);
    const PictureRead plain = ReadPictureFile(plainPath, kSurface);
    CheckRead(plain, plainPath, usualLimit);
    const std::string namedPath = fuzz::ScratchFile(kNames[hash % std::size(kNames)], bytes);
    const PictureRead named = ReadPictureFile(namedPath, kSurface);
    CheckRead(named, namedPath, usualLimit);
    DW_FUZZ_CHECK(named.Status.Error == plain.Status.Error && named.Status.Reason == plain.Status.Reason);
    DW_FUZZ_CHECK(named.size == plain.size && named.image == plain.image);

    const std::string twinBytes = BitmapTwin(bytes);
    if (!twinBytes.empty()) {
        const std::string twinPath = fuzz::ScratchFile("twin.bmp", twinBytes);
        const PictureRead twin = ReadPictureFile(twinPath, kSurface);
        CheckRead(twin, twinPath, usualLimit);
        CheckTwins(plain, twin);
    }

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
