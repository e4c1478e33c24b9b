#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>

// The formats a picture file is rewritten in.
enum class PictureFormat { Unknown, Bmp, Jpeg, Png, Gif };

// The format of the file's content when it is one of the four; otherwise
// the one its extension names, in any case ("PHOTO.JPG" is a JPEG).
PictureFormat DetectPictureFormat(const QString& path);

// The format an extension names, in any case: bmp, jpg, jpeg, png, gif.
PictureFormat FormatFromExtension(const QString& path);

// `image` as the bytes of a file in `format`, JPEG at the encoder's default
// quality; empty when it cannot be encoded.
QByteArray EncodePictureFile(const QImage& image, PictureFormat format);

// "bmp", "jpeg", "png", "gif" or "" for messages and tests.
const char* PictureFormatName(PictureFormat format);
