// SPDX-License-Identifier: MIT
#pragma once
#include "convert/orientation.h"

#include <QImage>
#include <QSize>
#include <QString>

// Every picture file is read through here: no automatic EXIF rotation, no
// colour management, straight (un-premultiplied) ARGB pixels. A picture that
// cannot be read has size (0, 0). Where `exif` is given, it receives what the
// picture's EXIF orientation asks for to show it upright (none when it has
// none), for the geometry stage to apply.

// Called once at start-up: lets Qt decode large pictures (up to about
// 2 GiB decoded) while still refusing absurd sizes from a broken header.
void ConfigureImageServices();

// Width and height from the file's header where the format allows, without
// decoding the pixels; (0, 0) when the file cannot be read as a picture.
QSize ReadPictureSize(const QString& path, Orientation* exif = nullptr);

// Width and height from the file's header alone, never decoding; an invalid
// size when the format does not give them that way or the file is no
// picture. For estimates made before a picture is decoded.
QSize ReadPictureHeaderSize(const QString& path);

// The whole picture as QImage::Format_ARGB32 (straight alpha); a null image
// when the file cannot be decoded.
QImage LoadPicture(const QString& path, Orientation* exif = nullptr);

// The whole picture as its decoder gives it (RGB32, ARGB32, Indexed8,
// Grayscale8, ... : any QImage format, for PictureEncoder), into `image`.
// When `image` already has the picture's size and format and the decoder
// fills every pixel (PNG, JPEG), its memory is decoded into again; otherwise
// it is released first. False, with `image` null, when the file cannot be
// decoded. The same pixels as LoadPicture, before its conversion.
bool DecodePicture(const QString& path, QImage& image, Orientation* exif = nullptr);

// The picture decoded at reduced size (fits `box`, aspect kept), cheaper than
// LoadPicture for thumbnails; the JPEG decoder scales while decoding.
QImage LoadPictureScaled(const QString& path, QSize box);
