#pragma once

#include <functional>
#include <optional>

#include "app/settingsfile.h"

class QImage;
class QString;
class QWidget;

namespace pelmo {

// Saves `picture` as a PNG file the way the settings are saved: whole or not at all, never
// into a pipe or a device, through a link only to a regular file. `write` as for saveFile().
std::optional<SaveFailure> savePicture(const QImage& picture, const FilePath& file, const WriteCall& write = {});
// The same at a path the user chose; false when it failed, and standard error says why.
bool savePicture(const QImage& picture, const QString& path);

// "画像を保存…": asks where, proposing pelmo.png in the pictures folder, and says so when the
// picture could not be written there. The picture is taken once the user has chosen.
void savePictureAs(QWidget* parent, const std::function<QImage()>& picture);

}  // namespace pelmo
