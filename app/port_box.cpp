// SPDX-License-Identifier: MIT
#include "app/port_box.h"

#include <QAbstractItemView>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

// Fills a combo box from a callback and keeps the chosen port across each refill, adding a marked
// entry when the callback no longer names it. The port name is the item's data and the text is
// only for show, so choices are compared by Port(). Opening the popup refills the list first. This
// role lies one past Qt::UserRole, where addItem stores the port.
constexpr int kGoneRole = Qt::UserRole + 1;

}  // namespace

PortBox::PortBox(std::function<QStringList()> list, QWidget* parent) : QComboBox(parent), m_list(std::move(list))
{
    connect(this, &QComboBox::currentIndexChanged, this, &PortBox::UpdateTip);
}

QString PortBox::GoneText(const QString& port) { return tr("%1（未连接）").arg(port); }

void PortBox::Refresh(const QString& wanted)
{
    // Read before clear(), which would lose the choice.
    const QString keep = wanted.isEmpty() ? Port() : wanted;
    const QStringList ports = m_list();
    // No index signal gets out during the refill, so the tip is updated by hand below and
    // showPopup announces a change itself.
    const QSignalBlocker quiet(this);
    clear();
    for (const QString& port : ports)
        addItem(port, port);
    int index = keep.isEmpty() ? -1 : static_cast<int>(ports.indexOf(keep));
    if (!keep.isEmpty() && index < 0) {
        // Shown as gone: opening it tells that it cannot be opened.
        insertItem(0, GoneText(keep), keep);
        setItemData(0, true, kGoneRole);
        setItemData(0, tr("串口 %1 现在不存在").arg(keep), Qt::ToolTipRole);
        index = 0;
    }
    // Reached only when there was nothing to keep; with no ports the index stays -1.
    if (index < 0 && count() > 0)
        index = 0;
    setCurrentIndex(index);
    FitWidth();
    UpdateTip();
}

QString PortBox::Port() const
{
    if (currentIndex() < 0)
        return {};
    // An entry added without its port as data is named by its text.
    const QVariant port = currentData();
    return port.isValid() ? port.toString() : currentText();
}

bool PortBox::IsChosenGone() const { return currentIndex() >= 0 && currentData(kGoneRole).toBool(); }

void PortBox::showPopup()
{
    const QString before = Port();
    Refresh();
    // A chosen port survives the refill even when gone, so this differs when nothing was chosen
    // before and a port has appeared.
    if (Port() != before)
        emit currentIndexChanged(currentIndex());
    QComboBox::showPopup();
}

void PortBox::FitWidth()
{
    // The width at the first call becomes the lower limit for good; 0 means not yet taken.
    if (m_least == 0)
        m_least = width();
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(i)));
    // The drop-down shows every name whole; the box as far as it may.
    view()->setMinimumWidth(widest + 24);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const int frame = style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(0, 0), this).width();
    int wanted = std::max(m_least, widest + frame);
    // With a least width of 90 and a limit of 150, a wanted 230 becomes 150; a limit of 60 still
    // gives 90. A limit of 0 means none.
    if (m_widest > 0)
        wanted = std::min(wanted, std::max(m_least, m_widest));
    resize(wanted, height());
}

void PortBox::UpdateTip()
{
    const QString port = Port();
    if (port.isEmpty())
        setToolTip(tr("没有串口"));
    else if (IsChosenGone())
        setToolTip(tr("串口 %1 现在不存在").arg(port));
    else
        setToolTip(tr("串口 %1").arg(port));
}
