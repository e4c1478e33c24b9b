#include "app/bmplist_dlg.h"

#include "app/about_dlg.h"
#include "app/app_icon.h"
#include "app/command_ids.h"
#include "app/dialog_units.h"
#include "app/display_control.h"
#include "app/dlg_commands.h"
#include "app/dlg_display.h"
#include "gallery/image_gallery.h"
#include "platform/gui/ui_thread_job_host.h"
#include "platform/gui/widget_prompts.h"
#include "platform/serial_ports.h"

#include <QCloseEvent>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QVBoxLayout>

namespace {

QComboBox* AddCombo(QWidget* parent, const DialogUnits& du, int x, int y, const QStringList& items)
{
    auto* combo = new QComboBox(parent);
    combo->addItems(items);
    const QRect rect = du.Rect(x, y, 54, 12);
    combo->setGeometry(rect.x(), rect.y(), rect.width(), std::max(rect.height(), combo->sizeHint().height()));
    return combo;
}

void AddLabel(QWidget* parent, const DialogUnits& du, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(du.Rect(x, y, 35, 8).adjusted(0, -2, 4, 2));
}

}  // namespace

CBMPListDlg::CBMPListDlg(QWidget* parent)
    : QDialog(parent),
      m_prompts(std::make_unique<CWidgetPrompts>(this)),
      m_jobHost(std::make_unique<CUiThreadJobHost>([this]() -> IUiPrompts& { return Prompts(); },
                                                   [this](int position) { m_progress->setValue(position); }))
{
    OnInitDialog();
}

CBMPListDlg::~CBMPListDlg()
{
    // A job may still be calling back into the window; wait for it here,
    // before any member it uses is gone.
    m_jobRunner.Wait();
}

void CBMPListDlg::OnInitDialog()
{
    setWindowTitle(QStringLiteral("Lumiq"));
    setWindowIcon(AppIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setFont(DialogFont(QStringLiteral("宋体"), 10));
    const DialogUnits du(font());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    auto* client = new QWidget(this);
    const QSize clientSize = du.Size(503, 336);
    client->setFixedSize(clientSize);
    layout->addWidget(client);
    // Below the dialog's own area: the prompt of the menu item under the pointer.
    m_statusBar = new QStatusBar(this);
    m_statusBar->setSizeGripEnabled(false);
    layout->addWidget(m_statusBar);

    // Controls in tab order.
    AddButton(client, Cmd::ImportPictures, QStringLiteral("导入图片(&I)"), du.Rect(3, 18, 96, 22));
    m_comboDepth = AddCombo(client, du, 42, 167, {QStringLiteral("16位"), QStringLiteral("24位")});
    AddLabel(client, du, QStringLiteral("色彩深度:"), 6, 170);
    AddButton(client, Cmd::DownloadPictures, QStringLiteral("下载图片(&D)"), du.Rect(3, 47, 96, 22));
    m_progress = new QProgressBar(client);
    m_progress->setGeometry(du.Rect(0, 326, 502, 10));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_controls.insert(Ctl::Progress, m_progress);
    AddButton(client, Cmd::DownloadFont, QStringLiteral("下载字库(&F)"), du.Rect(3, 77, 96, 22));
    AddButton(client, Cmd::DownloadSounds, QStringLiteral("下载声音(&W)"), du.Rect(3, 106, 96, 22));
    auto* group = new QGroupBox(QStringLiteral("图片显示控制"), client);
    group->setGeometry(du.Rect(1, 193, 99, 115));
    group->lower();
    m_comboPort = AddCombo(client, du, 42, 208, {});
    AddLabel(client, du, QStringLiteral("串    口:"), 6, 211);
    m_comboBaud = AddCombo(client, du, 42, 232,
                           {QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("4800"),
                            QStringLiteral("9600"), QStringLiteral("19200")});
    AddLabel(client, du, QStringLiteral("波 特 率:"), 6, 235);
    m_comboMode = AddCombo(client, du, 42, 256,
                           {QStringLiteral("顺序循环"), QStringLiteral("随机播放"), QStringLiteral("点击图片时")});
    AddLabel(client, du, QStringLiteral("显示方式:"), 6, 259);
    m_btnOpenClose = AddButton(client, Cmd::OpenClose, QStringLiteral("打开"), du.Rect(4, 280, 92, 22));
    m_controls.insert(Ctl::DepthList, m_comboDepth);
    m_controls.insert(Ctl::PortList, m_comboPort);
    m_controls.insert(Ctl::BaudList, m_comboBaud);
    m_controls.insert(Ctl::ModeList, m_comboMode);

    CreateMenus(bar);
    // Every start shows the same settings.
    LoadSettings(WindowSettings());

    // The gallery fills the client area right of the controls column.
    m_gallery = new CImageGallery(client);
    m_gallery->setGeometry(QRect(QPoint(0, 0), clientSize).adjusted(180, 5, -5, -20));
    m_gallery->EnableDragOut(true);
    m_gallery->EnableDragReorder(true);

    for (const QString& port : ListSerialPorts())
        m_comboPort->addItem(port);
    m_comboPort->setCurrentIndex(m_comboPort->count() > 0 ? 0 : -1);
    // Device paths are longer than the box: let the drop-down show them whole.
    int widest = 0;
    for (int i = 0; i < m_comboPort->count(); ++i)
        widest = std::max(widest, m_comboPort->fontMetrics().horizontalAdvance(m_comboPort->itemText(i)));
    m_comboPort->view()->setMinimumWidth(widest + 24);

    m_display = std::make_unique<CDisplayControl>(
        *m_gallery, [this]() -> IUiPrompts& { return Prompts(); }, [this] { return m_settings.mode; });
    connect(m_display.get(), &CDisplayControl::openChanged, this,
            [this](bool open) { m_btnOpenClose->setText(open ? QStringLiteral("关闭") : QStringLiteral("打开")); });
    connect(m_gallery, &CImageGallery::selectionChanged, m_display.get(),
            [this](int newPosition) { m_display->OnSelectionChanged(newPosition); });
    for (QComboBox* combo : {m_comboPort, m_comboBaud, m_comboMode})
        connect(combo, &QComboBox::activated, this, [this] { OnPortSettingChange(*this); });

    setFixedSize(sizeHint());
    if (QAbstractButton* first = Button(Cmd::ImportPictures))
        first->setFocus();
}

QPushButton* CBMPListDlg::AddButton(QWidget* parent, int id, const QString& text, const QRect& rect)
{
    auto* button = new QPushButton(text, parent);
    button->setGeometry(rect);
    button->setAutoDefault(false);
    button->setDefault(false);
    connect(button, &QPushButton::clicked, this, [this, id] { ExecuteCommand(id); });
    m_controls.insert(id, button);
    return button;
}

QAbstractButton* CBMPListDlg::Button(int id) const { return qobject_cast<QAbstractButton*>(m_controls.value(id)); }

void CBMPListDlg::CreateMenus(QMenuBar* bar)
{
    struct Item {
        int id;  // 0 for a separator
        const char16_t* text;
        const char16_t* prompt = nullptr;  // shown in the status bar while the item is highlighted
    };
    const auto addMenu = [&](const QString& title, std::initializer_list<Item> items) {
        QMenu* menu = bar->addMenu(title);
        for (const Item& item : items) {
            if (item.id == 0) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(QString::fromUtf16(item.text));
            if (item.prompt)
                action->setStatusTip(QString::fromUtf16(item.prompt));
            const int id = item.id;
            connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
            m_actions.insert(id, action);
        }
    };
    addMenu(QStringLiteral("文件(&F)"), {{Cmd::ImportPictures, u"导入图片(&I)"},
                                       {0, nullptr},
                                       {Cmd::ExportIndex, u"导出索引(&E)"},
                                       {Cmd::ExportBinary, u"导出二进制(&B)"},
                                       {Cmd::ExportHeader, u"导出C头文件(&H)"},
                                       {0, nullptr},
                                       {Cmd::AppExit, u"退出(&Q)"}});
    addMenu(QStringLiteral("编辑(&E)"), {{Cmd::EditPicture, u"编辑图片(&E)"},
                                       {Cmd::PreviewPicture, u"预览图片(&P)"},
                                       {0, nullptr},
                                       {Cmd::Resize, u"调整大小...", u"调整图片大小"},
                                       {0, nullptr},
                                       {Cmd::DeleteSelected, u"删除选中图片(&D)"},
                                       {Cmd::DeleteAll, u"删除所有图片(&A)"}});
    addMenu(QStringLiteral("下载(&D)"), {{Cmd::DownloadPictures, u"下载图片(&I)"},
                                       {Cmd::DownloadFont, u"下载字库...(&F)"},
                                       {Cmd::DownloadSounds, u"下载声音...(&W)"}});
    addMenu(QStringLiteral("帮助(&H)"), {{Cmd::AppAbout, u"关于 Lumiq(&A)"}});
}

void CBMPListDlg::ExecuteCommand(int id)
{
    if (DlgHandler handler = FindDlgCommand(id))
        handler(*this);
}

void CBMPListDlg::UpdateData(bool save)
{
    if (save) {
        m_settings.depth = DepthAtIndex(m_comboDepth->currentIndex());
        m_settings.baud = m_comboBaud->currentIndex() >= 0 ? m_comboBaud->currentText() : QString();
        m_settings.mode = DisplayModeAtIndex(m_comboMode->currentIndex());
        return;
    }
    m_comboDepth->setCurrentIndex(DepthIndex(m_settings.depth));
    // The first item that begins with the text.
    int baud = -1;
    for (int i = 0; i < m_comboBaud->count() && baud < 0; ++i)
        if (m_comboBaud->itemText(i).startsWith(m_settings.baud))
            baud = i;
    m_comboBaud->setCurrentIndex(baud);
    m_comboMode->setCurrentIndex(DisplayModeIndex(m_settings.mode));
}

void CBMPListDlg::LoadSettings(const WindowSettings& settings)
{
    m_settings = settings;
    UpdateData(false);
}

QString CBMPListDlg::ChosenPort() const
{
    return m_comboPort->currentIndex() >= 0 ? m_comboPort->currentText() : QString();
}

void CBMPListDlg::SetPrompts(std::unique_ptr<IUiPrompts> prompts) { m_prompts = std::move(prompts); }

bool CBMPListDlg::StartDownloadJob(std::function<void()> job) { return m_jobRunner.Start(std::move(job)); }

PictureJobInput CBMPListDlg::PictureSnapshot() const { return {m_gallery->ImagePaths(), m_settings.depth}; }

void CBMPListDlg::accept() {}

bool CBMPListDlg::RefuseCloseWhileJobRuns()
{
    if (!m_jobRunner.IsRunning())
        return false;
    Prompts().Message(QStringLiteral("正在下载，请等待下载结束后再退出。"), MsgButtons::Ok, MsgIcon::Warning);
    return true;
}

void CBMPListDlg::reject()
{
    if (!RefuseCloseWhileJobRuns())
        QDialog::reject();
}

bool CBMPListDlg::event(QEvent* event)
{
    // A dialog has no status bar of its own to take the menus' prompts.
    if (event->type() == QEvent::StatusTip) {
        m_statusBar->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

void CBMPListDlg::closeEvent(QCloseEvent* event)
{
    if (RefuseCloseWhileJobRuns()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Commands of the window itself.
namespace {

void OnAbout(CBMPListDlg& dlg)
{
    CAboutDlg about(&dlg);
    about.exec();
}

void OnAppExit(CBMPListDlg& dlg) { dlg.close(); }

const bool registered = RegisterDlgCommand(Cmd::AppAbout, &OnAbout) && RegisterDlgCommand(Cmd::AppExit, &OnAppExit);

}  // namespace
