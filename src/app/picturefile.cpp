#include "app/picturefile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QStandardPaths>

#include <cstdio>
#include <system_error>

#include "app/words.h"

namespace pelmo {

std::optional<SaveFailure> savePicture(const QImage& picture, const FilePath& file, const WriteCall& write) {
    // A picture goes where the user chose; a folder that is not there is a mistyped name, not ours to make.
    std::error_code error;
    const FilePath folder = file.parent_path().empty() ? FilePath(".") : file.parent_path();
    if (!std::filesystem::is_directory(folder, error)) return SaveFailure{folder.string() + ": no such folder"};
    // Encoded in memory first, so that the file is only ever touched by the atomic save.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG")) return SaveFailure{file.string() + ": the picture could not be encoded"};
    return saveFile(file, std::string_view(png.constData(), static_cast<std::size_t>(png.size())), write);
}

bool savePicture(const QImage& picture, const QString& path) {
    const std::optional<SaveFailure> failure = savePicture(picture, QFile::encodeName(path).toStdString());
    if (failure) std::fprintf(stderr, "pelmo: cannot save the picture: %s\n", failure->reason.c_str());
    return !failure;
}

void savePictureAs(QWidget* parent, const std::function<QImage()>& picture) {
    const QString proposed =
        QDir(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)).filePath(QStringLiteral("pelmo.png"));
    const QString path =
        QFileDialog::getSaveFileName(parent, Words::saveImageTitle(), proposed, QStringLiteral("PNG (*.png)"));
    if (path.isEmpty()) return;
    if (!savePicture(picture(), path)) QMessageBox::warning(parent, Words::saveImageTitle(), Words::cannotWrite(path));
}

}  // namespace pelmo
