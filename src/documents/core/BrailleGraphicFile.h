// Braille-graphic files (.vim): the page, or the selection as a cut-out, as
// braille-ASCII text, one character per cell of 2 by 3 dots and one line per
// row of cells, behind a one-line header. recover.vim has the same format.
// Writing goes through BrailleGraphicFileText; this file reads it back.
#pragma once

#include <string>
#include <string_view>

#include "documents/core/SaveFlow.h"
#include "page/core/DotGrid.h"
#include "page/core/UndoHistory.h"

namespace dw {

inline constexpr std::string_view kBrailleGraphicExtension = ".vim";
inline constexpr const char* kTranslatorSaveFilter = "Dotwright for Braille Translator (*.vim)|*.vim";
inline constexpr const char* kCutoutSaveFilter = "Dotwright Cutout (*.vim)|*.vim";
inline constexpr const char* kCutoutLoadFilter =
    " Cutout files (*.vim;*.brg)|*.vim;*.brg | All Files (*.*)|*.*";

// The largest dot clipboard a file may give: what the largest page (1000 by
// 1000 dots) writes, padded out to whole braille cells, 500 characters by 334
// lines, so 1000 dots across and 1002 down.
inline constexpr int kMaxCutoutWidth = 1000;
inline constexpr int kMaxCutoutHeight = 1002;

// The largest braille-graphic file that is read: the 167 672 bytes of the
// largest cut-out with room for empty lines and other line ends.
inline constexpr size_t kMaxCutoutFileBytes = size_t{1} << 20;

// The bytes SaveTranslatorVim writes: the header line, then the whole page.
std::string TranslatorVimBytes(const DotGrid& page, bool version106);

// The bytes SaveCutout writes: the header line, then the selection's cells.
// The page and the dot clipboard are not involved.
std::string CutoutBytes(const DotGrid& selection, bool version106);

struct CutoutRead {
    FileStatus Status;
    // The cells read, 1 for a dot and 0 elsewhere; empty unless Status is Ok.
    DotGrid ClipboardDots;
};

// LoadCutout's reading step on a file's bytes. A first line that is the
// version header (ESC "1", or the empty line) is skipped, and so is every
// other empty line. Lines end at CR LF, a lone CR or a lone LF. Character i
// (from 0) of text row k (from 0) is the cell at columns 2i, 2i + 1 and rows
// 3k to 3k + 2; lower-case letters read as capitals, and the first character
// that is not braille ASCII ends its row. The grid is exactly 2 columns per
// character of the longest line by 3 rows per text row; a file without text
// rows gives one empty cell. Fails (TooLarge) when the grid would be wider
// than kMaxCutoutWidth or taller than kMaxCutoutHeight.
CutoutRead CutoutFromBytes(std::string_view bytes);

// CutoutFromBytes on the file at path, a regular file of at most
// kMaxCutoutFileBytes; the status names the file.
CutoutRead ReadCutoutFile(const std::string& path);

// The cells that start-up puts onto a page of pageWidth by pageHeight dots
// from the grid read from recover.vim. The file pads the page's last column
// and row out to whole braille cells; those padding columns and rows are
// dropped, so the result is exactly pageWidth by pageHeight (cells the file
// does not cover empty). Only when a dot lies past the page's last column
// (or row) is the result widened (or heightened) to the loaded grid, so that
// no dot from the file is lost.
DotGrid RecoveredPage(const DotGrid& loaded, int pageWidth, int pageHeight);

// Start-up restore: the run's recovery file read and fitted to the page by
// RecoveredPage. CannotRead when there is no recovery file.
CutoutRead ReadRecoveryFile(const RecoveryState& recovery, int pageWidth, int pageHeight);

}  // namespace dw
