// SPDX-License-Identifier: MIT
#pragma once
#include <QLabel>
#include <QString>

// A file dialog's preview of the picture file selected: scaled down to fit
// its box (read at reduced size, never whole), its pixel size below it;
// blank for a file that is no picture.
class PicturePreview : public QLabel {
    Q_OBJECT
public:
    static constexpr int kBox = 200;

    explicit PicturePreview(QWidget* parent = nullptr);
    void Show(const QString& path);
    const QString& ShownPath() const { return m_path; }

private:
    QString m_path;
};
