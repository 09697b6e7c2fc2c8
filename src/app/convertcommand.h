#pragma once

#include <QString>

namespace pelmo {

// `pelmo --to fen|diagram|png [FILE|-]`: reads the position as a paste would, from FILE or, for
// "-" or no name, standard input, and writes it to standard output: as a FEN line, as the text
// diagram that 盤面をコピー copies with the saved options (UTF-8), or as the PNG picture that
// 画像としてコピー copies. No display is needed, for the picture either. Returns the exit status:
// 0 written, 1 no readable position or standard output refused it (one line on standard error).
int convertPosition(const QString& format, const QString& file, int argc, char* argv[]);

// Whether --to writes `format`.
bool isConversionFormat(const QString& format);

}  // namespace pelmo
