/*
 * Prints the embossing stream as text on an installed printer through Qt, using the braille face
 * with no font fallback. StreamLines splits the stream, and PrintBrailleText lays the lines out
 * top to bottom by the font's metrics, starting a page when a line would overflow. The name and
 * the face are checked before any job opens. A failed page break, a failed painter end or a
 * printer error state all give the same failure.
 */
#include "platform/BraillePrinter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QString>

#include "platform/Fonts.h"

namespace dw {

namespace {

constexpr const char* kDocumentName = "Dotwright";

// The lines of the stream; the last one is what follows the last line end.
std::vector<QString> StreamLines(std::string_view stream) {
    std::vector<QString> lines;
    size_t start = 0;
    while (true) {
        const size_t lf = stream.find('\n', start);
        size_t end = lf == std::string_view::npos ? stream.size() : lf;
        // Only a CR directly before the LF is dropped, so CR LF and LF both end a line; a stream
        // ending in a line end yields a final empty line.
        if (lf != std::string_view::npos && end > start && stream[end - 1] == '\r') --end;
        lines.push_back(QString::fromLatin1(stream.data() + start, static_cast<qsizetype>(end - start)));
        if (lf == std::string_view::npos) break;
        start = lf + 1;
    }
    return lines;
}

}  // namespace

int PrinterFontSize(std::string_view resolution) {
    if (resolution == "1") return 21;
    if (resolution == "2") return 17;
    if (resolution == "3") return 14;
    return 0;
}

std::vector<std::string> InstalledPrinterNames() {
    std::vector<std::string> names;
    for (const QString& name : QPrinterInfo::availablePrinterNames()) names.push_back(name.toStdString());
    return names;
}

EmbossStatus PrintBrailleText(const std::string& printerName, std::string_view stream,
                              std::string_view resolution) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(printerName));
    // An empty name, or one no installed printer has, fails before any job is opened.
    if (printerName.empty() || info.isNull()) return EmbossStatus::Failure(kPrinterNameNotRecognized);
    if (!FontFamilyAvailable(kBrailleFace)) {
        return EmbossStatus::Failure(std::string("The braille face ") + kBrailleFace +
                                     " is not available, so nothing was printed.");
    }

    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(kDocumentName);
    const std::string cannotPrint = "The printer " + printerName + " could not print the page.";
    if (!printer.isValid()) return EmbossStatus::Failure(cannotPrint);

    QPainter painter;
    if (!painter.begin(&printer)) return EmbossStatus::Failure(cannotPrint);
    QFont font = painter.font();
    font.setFamily(kBrailleFace);
    // Every character is drawn in the braille face or not at all: a glyph
    // borrowed from another face would emboss as the wrong dots.
    font.setStyleStrategy(QFont::NoFontMerging);
    if (const int points = PrinterFontSize(resolution); points > 0) font.setPointSize(points);
    painter.setFont(font);

    const QFontMetricsF metrics(painter.font(), painter.device());
    // The printable height in device pixels, the same units as the metrics, which are taken on the
    // printer device.
    const double pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
    double baseline = metrics.ascent();
    bool pageHasText = false;
    bool ok = true;
    for (const QString& line : StreamLines(stream)) {
        // Empty lines only advance the baseline, so blank lines never start a page on their own.
        if (!line.isEmpty()) {
            // The page must already hold text, so an oversized first line is printed rather than
            // forcing endless empty pages.
            if (pageHasText && baseline + metrics.descent() > pageHeight) {
                if (!printer.newPage()) {
                    ok = false;
                    break;
                }
                baseline = metrics.ascent();
            }
            painter.drawText(QPointF(0, baseline), line);
            pageHasText = true;
        }
        baseline += metrics.lineSpacing();
    }
    // Ending the painter ends the page and hands the job to the spooler.
    if (!painter.end()) ok = false;
    if (!ok || printer.printerState() == QPrinter::Error) return EmbossStatus::Failure(cannotPrint);
    return EmbossStatus::Success();
}

}  // namespace dw
