// SPDX-License-Identifier: MIT
#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

// The formats a picture file is rewritten in.
enum class PictureFormat { Unknown, Bmp, Jpeg, Png, Gif };

// The format of the file's content when it is one of the four; otherwise
// the one its extension names, in any case ("PHOTO.JPG" is a JPEG).
PictureFormat DetectPictureFormat(const QString& path);

// The format an extension names, in any case: bmp, jpg, jpeg, png, gif.
PictureFormat FormatFromExtension(const QString& path);

// The extensions a picture file may have, lower case, in the order the file
// dialogs list them: bmp, jpg, jpeg, gif, png. The one list of them.
const QStringList& PictureExtensions();

// Whether the text after the path's last "." (the whole path when it holds
// none), in any case, is one of PictureExtensions(). Nothing about the file
// itself is checked.
bool HasPictureExtension(const QString& path);

// The extensions as file dialog patterns: "*.bmp;*.jpg;*.jpeg;*.gif;*.png".
QString PictureFilterPatterns();

// `image` as the bytes of a file in `format`, JPEG at the encoder's default
// quality; empty when it cannot be encoded.
QByteArray EncodePictureFile(const QImage& image, PictureFormat format);

// "bmp", "jpeg", "png", "gif" or "" for messages and tests.
const char* PictureFormatName(PictureFormat format);
