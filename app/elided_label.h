// SPDX-License-Identifier: MIT
#pragma once
#include <QLabel>

// A one-line label that, when narrower than its text, ends the text with
// "…" and shows it whole in its tooltip, instead of cutting it off mid-word:
// the status bar's summary grows with every option chosen, and longer still
// in English.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);

    QSize minimumSizeHint() const override;
    // Whether the text is shown shortened now.
    bool IsElided() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};
