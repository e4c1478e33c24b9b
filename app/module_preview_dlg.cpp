// SPDX-License-Identifier: MIT
#include "app/module_preview_dlg.h"

#include "app/conversion_texts.h"
#include "app/pixel_view.h"
#include "convert/image_services.h"
#include "convert/module_view.h"
#include "convert/pixel_encoding.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Shows a picture beside its rendering for the module, in two scroll panes that keep the same zoom
// and position. ShowPicture loads a file and fills both panes. ShowSettings then renders the
// module pane again from the image the original pane holds, so the file is not read a second time.
// Both panes get their zoom from ApplyZoom, which runs after a new picture, a new zoom choice or,
// for Fit, a resize.
constexpr double kZoomFactors[] = {1.0, 1.0, 2.0, 4.0};  // by ZoomChoice; Fit is worked out

// One pane's scroll bar follows the other's, so that both show the same spot.
void Couple(QScrollBar* a, QScrollBar* b)
{
    // The two connections do not loop endlessly: setValue emits valueChanged only when the value
    // really changes, so the echo stops once both bars agree.
    QObject::connect(a, &QScrollBar::valueChanged, b, &QScrollBar::setValue);
    QObject::connect(b, &QScrollBar::valueChanged, a, &QScrollBar::setValue);
}

}  // namespace

CModulePreviewDlg::CModulePreviewDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("模块效果预览"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    m_zoom = new QComboBox(this);
    m_zoom->addItems({QStringLiteral("适合窗口"), QStringLiteral("100%"), QStringLiteral("200%"), QStringLiteral("400%")});
    // Chosen before the signal is connected below, so ApplyZoom does not run while the views are
    // still missing.
    m_zoom->setCurrentIndex(Zoom100);
    m_size = new QLabel(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("缩放:"), this));
    top->addWidget(m_zoom);
    top->addSpacing(12);
    top->addWidget(m_size, 1);

    auto* panes = new QHBoxLayout;
    m_original = new CPixelView;
    m_module = new CPixelView;
    m_originalArea = AddPane(QStringLiteral("原图"), m_original, panes);
    m_moduleArea = AddPane(QStringLiteral("模块效果"), m_module, panes);
    Couple(m_originalArea->horizontalScrollBar(), m_moduleArea->horizontalScrollBar());
    Couple(m_originalArea->verticalScrollBar(), m_moduleArea->verticalScrollBar());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(panes, 1);
    connect(m_zoom, &QComboBox::currentIndexChanged, this, &CModulePreviewDlg::ApplyZoom);
}

QScrollArea* CModulePreviewDlg::AddPane(const QString& title, CPixelView* view, QHBoxLayout* row)
{
    auto* column = new QVBoxLayout;
    column->addWidget(new QLabel(title, this));
    auto* area = new QScrollArea(this);
    // The scroll area takes ownership of the view, which was created without a parent.
    area->setWidget(view);
    area->setWidgetResizable(false);
    area->setAlignment(Qt::AlignCenter);
    column->addWidget(area, 1);
    row->addLayout(column, 1);
    return area;
}

// Returns false when the picture cannot be loaded; the picture, settings and title shown before
// then stay as they were.
bool CModulePreviewDlg::ShowPicture(const QString& path, const Conversion& settings)
{
    const QImage picture = LoadPicture(path);
    if (picture.isNull())
        return false;
    m_settings = settings;
    m_original->SetImage(picture);
    m_module->SetImage(ModuleView(picture, settings));
    m_size->setText(SizeText(picture.size(), settings));
    setWindowTitle(QStringLiteral("模块效果预览 - ") + QFileInfo(path).fileName());
    ApplyZoom();
    if (!isVisible()) {
        // Room for both panes at 1:1, within most of the screen.
        const QSize room = screen()->availableGeometry().size() * 0.85;
        // A 320 × 240 picture asks for 720 × 350; a 100 × 100 one asks for 280 × 210 and is raised
        // to 480 × 320. The screen bound comes last, so it wins over that minimum.
        const QSize want(2 * picture.width() + 80, picture.height() + 110);
        resize(want.expandedTo(QSize(480, 320)).boundedTo(room));
    }
    return true;
}

void CModulePreviewDlg::ShowSettings(const Conversion& settings)
{
    const QImage& picture = m_original->Image();
    if (picture.isNull() || settings == m_settings)
        return;
    // The byte order changes the words only, not what the module shows.
    if (settings.ForModule() != m_settings.ForModule())
        m_module->SetImage(ModuleView(picture, settings));
    // Stored only after the comparison above, which needs the previous settings.
    m_settings = settings;
    m_size->setText(SizeText(picture.size(), settings));
}

QString CModulePreviewDlg::SizeText(QSize size, const Conversion& settings)
{
    const uint64_t bytes = ConvertedSize(static_cast<uint64_t>(size.width()), static_cast<uint64_t>(size.height()),
                                         settings.format);
    return QStringLiteral("%1 × %2 像素，%3位转换后 %4 字节")
               .arg(size.width())
               .arg(size.height())
               .arg(BitsPerPixel(settings.format))
               .arg(bytes)
        + OptionWords(settings.options);
}

double CModulePreviewDlg::ZoomFactor() const { return m_original->Zoom(); }

void CModulePreviewDlg::ApplyZoom()
{
    // With no row selected the index is -1, which would read before the table; it becomes 0.
    const int choice = std::max(0, m_zoom->currentIndex());
    double zoom = kZoomFactors[choice];
    const QImage& picture = m_original->Image();
    if (choice == Fit && !picture.isNull()) {
        // Measured as if no scroll bars were shown, so their coming and going does not alter the
        // factor. Room of 400 × 300 for an 800 × 400 picture gives min(0.5, 0.75) = 0.5; small
        // pictures are enlarged.
        const QSize room = m_originalArea->maximumViewportSize();
        zoom = std::min(double(room.width()) / picture.width(), double(room.height()) / picture.height());
    }
    m_original->SetZoom(zoom);
    m_module->SetZoom(zoom);
}

void CModulePreviewDlg::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The other choices are fixed factors that do not depend on the window size.
    if (m_zoom->currentIndex() == Fit)
        ApplyZoom();
}
