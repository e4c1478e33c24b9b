// SPDX-License-Identifier: MIT
#include "app/bmplist_dlg.h"

#include "app/about_dlg.h"
#include "app/app_icon.h"
#include "app/command_ids.h"
#include "app/control_column.h"
#include "app/dialog_units.h"
#include "app/display_control.h"
#include "app/dlg_commands.h"
#include "app/dlg_display.h"
#include "app/dlg_list_file.h"
#include "app/folder_memory_prompts.h"
#include "app/list_history.h"
#include "app/download_panel.h"
#include "app/list_summary.h"
#include "download/module_map.h"
#include "app/main_area.h"
#include "app/preview_window.h"
#include "gallery/image_gallery.h"
#include "platform/gui/ui_thread_job_host.h"
#include "platform/gui/widget_prompts.h"
#include "platform/serial_ports.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMetaObject>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QVBoxLayout>
#include <QWindow>
#include <utility>

namespace {

// The depth and mode boxes are read back by index, so the order of `items` has to agree with
// PixelFormatAt and DisplayModeAtIndex. The height grows to the size hint where 12 units are too
// low for the style.
QComboBox* AddCombo(QWidget* parent, const DialogUnits& du, int x, int y, const QStringList& items)
{
    auto* combo = new QComboBox(parent);
    combo->addItems(items);
    const QRect rect = du.Rect(x, y, 54, 12);
    combo->setGeometry(rect.x(), rect.y(), rect.width(), std::max(rect.height(), combo->sizeHint().height()));
    return combo;
}

QLabel* AddLabel(QWidget* parent, const DialogUnits& du, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, parent);
    // Two pixels more above and below and four more on the right leave room for a larger font: a
    // label 16 pixels high at y = 100 becomes 20 high at y = 98, its text still centred on the
    // same line.
    label->setGeometry(du.Rect(x, y, 35, 8).adjusted(0, -2, 4, 2));
    return label;
}

// The least gaps of the control column, in pixels.
constexpr int kLeastGap = 3;
constexpr int kLeastFrameBottom = 6;

}  // namespace

// The lambdas look up the prompts and the progress bar when they are called, not now: the bar is
// made only in OnInitDialog, and SetPrompts may replace the prompts at any time.
CBMPListDlg::CBMPListDlg(QWidget* parent, std::unique_ptr<QSettings> store)
    : QDialog(parent),
      m_appSettings(std::move(store)),
      m_prompts(std::make_unique<CWidgetPrompts>(this)),
      m_folderPrompts(std::make_unique<CFolderMemoryPrompts>([this]() -> IUiPrompts& { return *m_prompts; },
                                                             m_appSettings)),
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

// Builds the window in an order its parts depend on: the gallery before the history and summary
// that use it, buttons and menu actions before the download panel that takes them, and the kept
// settings before ConnectSettingsStore, so that loading them does not write them back.
void CBMPListDlg::OnInitDialog()
{
    setWindowIcon(AppIcon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // The font comes before the dialog units, which are taken from it and place the controls of
    // the column.
    setFont(DialogFont(QStringLiteral("宋体"), 10));
    const DialogUnits du(font());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QMenuBar(this);
    layout->setMenuBar(bar);
    m_area = new CMainArea(du, this);
    layout->addWidget(m_area, 1);
    // Below: the prompt of the menu item under the pointer on the left, the
    // lasting words on the list on the right.
    m_statusBar = new QStatusBar(this);
    m_statusBar->setSizeGripEnabled(true);
    m_summaryLabel = new QLabel(m_statusBar);
    m_statusBar->addPermanentWidget(m_summaryLabel);
    m_areaShareLabel = new QLabel(PictureAreaShareText(0), m_statusBar);
    m_statusBar->addPermanentWidget(m_areaShareLabel);
    layout->addWidget(m_statusBar);

    auto* column = new CControlColumn(m_area);
    CreateColumn(column, du);
    m_progress = new QProgressBar(m_area);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    // Control and command IDs share this map, so they must differ: inserting an ID again would
    // replace the earlier widget.
    m_controls.insert(Ctl::Progress, m_progress);

    // The gallery fills the area right of the controls column.
    m_gallery = new CImageGallery(m_area);
    m_gallery->EnableDragOut(true);
    m_gallery->EnableDragReorder(true);
    m_area->SetParts(column, m_gallery, m_progress);
    // Tab goes from the last control of the column to the gallery.
    setTabOrder(m_btnOpenClose, m_gallery);

    m_history = std::make_unique<CListHistory>(*m_gallery);
    m_summary = std::make_unique<CListSummary>(m_gallery->ThumbnailCache());
    CreateMenus(bar);
    ConnectDownloadPanel();

    LoadSettings(m_appSettings.Window());
    m_options = m_appSettings.Options();
    QAction* moduleView = Action(Cmd::ModuleView);
    moduleView->setCheckable(true);
    // Checking the item from code does not emit triggered(), so the command behind it does not run
    // during start-up.
    moduleView->setChecked(m_appSettings.ModuleViewShown());
    // With two ports found and the second one kept from the last run, index 1 is chosen; a kept
    // port that is gone gives -1, raised to 0; no ports at all give -1, no choice. Falling back to
    // the first port does not overwrite the kept one, as the box is not yet connected to the
    // settings.
    const QStringList ports = ListSerialPorts();
    for (const QString& port : ports)
        m_comboPort->addItem(port);
    // The port of the last run, while it is there; else the first.
    m_comboPort->setCurrentIndex(ports.isEmpty() ? -1 : std::max<int>(0, ports.indexOf(m_appSettings.Port())));
    // Device paths are longer than the box: let the drop-down show them whole.
    int widest = 0;
    for (int i = 0; i < m_comboPort->count(); ++i)
        widest = std::max(widest, m_comboPort->fontMetrics().horizontalAdvance(m_comboPort->itemText(i)));
    m_comboPort->view()->setMinimumWidth(widest + 24);

    // The display mode comes from m_settings, so a new choice in the box counts only after
    // UpdateData(true).
    m_display = std::make_unique<CDisplayControl>(
        *m_gallery, [this]() -> IUiPrompts& { return Prompts(); }, [this] { return m_settings.mode; });
    connect(m_display.get(), &CDisplayControl::openChanged, this,
            [this](bool open) { m_btnOpenClose->setText(open ? QStringLiteral("关闭") : QStringLiteral("打开")); });
    // A double click on a picture (which made it current) opens its preview.
    connect(m_gallery, &CImageGallery::pictureActivated, this, [this] { ExecuteCommand(Cmd::ModulePreview); });
    // The display object is the context of this connection, which therefore ends when that object
    // is destroyed.
    connect(m_gallery, &CImageGallery::selectionChanged, m_display.get(),
            [this](int newPosition) { m_display->OnSelectionChanged(newPosition); });
    // activated() is emitted for the user's choices only; setting an index from code, as
    // UpdateData does, does not get here.
    for (QComboBox* combo : {m_comboPort, m_comboBaud, m_comboMode})
        connect(combo, &QComboBox::activated, this, [this] { OnPortSettingChange(*this); });
    ConnectSettingsStore();
    ConnectHistory();

    // Placed last, since the size hint used for it depends on the widgets made above.
    PlaceOnScreen();
    if (QAbstractButton* first = Button(Cmd::ImportPictures))
        first->setFocus();
}

// Creation order sets the tab order, while the bands below follow the places on the screen, and
// the two differ: the depth box comes second for Tab but stands under the four buttons, at 167
// units.
void CBMPListDlg::CreateColumn(CControlColumn* column, const DialogUnits& du)
{
    QWidget* c = column->Content();
    // Controls in tab order, at the template's places.
    QPushButton* import = AddButton(c, Cmd::ImportPictures, QStringLiteral("导入图片(&I)"), du.Rect(3, 18, 96, 22));
    m_comboDepth = AddCombo(c, du, 42, 167, DepthLabels());
    QLabel* depthLabel = AddLabel(c, du, QStringLiteral("色彩深度:"), 6, 170);
    QPushButton* pictures = AddButton(c, Cmd::DownloadPictures, QStringLiteral("下载图片(&D)"), du.Rect(3, 47, 96, 22));
    QPushButton* font = AddButton(c, Cmd::DownloadFont, QStringLiteral("下载字库(&F)"), du.Rect(3, 77, 96, 22));
    QPushButton* sounds = AddButton(c, Cmd::DownloadSounds, QStringLiteral("下载声音(&W)"), du.Rect(3, 106, 96, 22));
    auto* group = new QGroupBox(QStringLiteral("图片显示控制"), c);
    group->setGeometry(du.Rect(1, 193, 99, 115));
    // The controls inside the frame are its siblings, not its children. Lowering the group keeps
    // it beneath them, so that it neither covers them nor takes their clicks.
    group->lower();
    m_comboPort = AddCombo(c, du, 42, 208, {});
    QLabel* portLabel = AddLabel(c, du, QStringLiteral("串    口:"), 6, 211);
    m_comboBaud = AddCombo(c, du, 42, 232, BaudRates());
    QLabel* baudLabel = AddLabel(c, du, QStringLiteral("波 特 率:"), 6, 235);
    m_comboMode = AddCombo(c, du, 42, 256,
                           {QStringLiteral("顺序循环"), QStringLiteral("随机播放"), QStringLiteral("点击图片时")});
    QLabel* modeLabel = AddLabel(c, du, QStringLiteral("显示方式:"), 6, 259);
    m_btnOpenClose = AddButton(c, Cmd::OpenClose, QStringLiteral("打开"), du.Rect(4, 280, 92, 22));
    m_controls.insert(Ctl::DepthList, m_comboDepth);
    m_controls.insert(Ctl::PortList, m_comboPort);
    m_controls.insert(Ctl::BaudList, m_comboBaud);
    m_controls.insert(Ctl::ModeList, m_comboMode);

    // Top to bottom, for a window lower than the template: the gaps give
    // way, the group's title keeps its room.
    const int title = group->fontMetrics().height() + kLeastGap;
    column->AddBand({import}, kLeastGap);
    column->AddBand({pictures}, kLeastGap);
    column->AddBand({font}, kLeastGap);
    column->AddBand({sounds}, kLeastGap);
    column->AddBand({m_comboDepth, depthLabel}, kLeastGap);
    // The marks stand in the same top-to-bottom order as the bands: the group's top at 193 units
    // comes after the depth row at 167, its bottom at 193 + 115 = 308 after the button, which ends
    // at 280 + 22 = 302.
    const int groupTop = column->AddMark(group->y(), kLeastGap);
    // The first row in the group asks for `title` instead of the usual gap: with a font 16 pixels
    // high that is 16 + 3 = 19.
    column->AddBand({m_comboPort, portLabel}, title);
    column->AddBand({m_comboBaud, baudLabel}, kLeastGap);
    column->AddBand({m_comboMode, modeLabel}, kLeastGap);
    column->AddBand({m_btnOpenClose}, kLeastGap);
    const int groupBottom = column->AddMark(group->y() + group->height(), kLeastFrameBottom);
    column->AddFrame(group, groupTop, groupBottom);
    column->SetBottom(du.Y(326), kLeastGap);
}

// Makes a button that runs command `id` and can be found again through Button(id). The parent owns
// it.
QPushButton* CBMPListDlg::AddButton(QWidget* parent, int id, const QString& text, const QRect& rect)
{
    auto* button = new QPushButton(text, parent);
    button->setGeometry(rect);
    // Buttons in a dialog are auto-default, and Enter would press one of them; with both
    // properties off Enter starts no command by accident.
    button->setAutoDefault(false);
    button->setDefault(false);
    connect(button, &QPushButton::clicked, this, [this, id] { ExecuteCommand(id); });
    m_controls.insert(id, button);
    return button;
}

// Null for an unknown ID, and also for an ID whose widget is not a button, such as the lists and
// the progress bar.
QAbstractButton* CBMPListDlg::Button(int id) const { return qobject_cast<QAbstractButton*>(m_controls.value(id)); }

// Each table row becomes an action that ends in ExecuteCommand, the same way the buttons of the
// column go. The action is kept in m_actions under its ID, where the download panel, the history
// and the module view find it.
void CBMPListDlg::CreateMenus(QMenuBar* bar)
{
    struct Item {
        int id;  // 0 for a separator
        const char16_t* text;
        const char* keys = nullptr;        // the shortcut, shown in the menu
        const char16_t* prompt = nullptr;  // shown in the status bar while the item is highlighted
    };
    const auto addMenu = [&](const QString& title, std::initializer_list<Item> items) {
        QMenu* menu = bar->addMenu(title);
        for (const Item& item : items) {
            // ID 0 is taken by the separators, so no command may use it.
            if (item.id == 0) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(QString::fromUtf16(item.text));
            if (item.keys)
                action->setShortcut(QKeySequence(QString::fromLatin1(item.keys)));
            if (item.prompt)
                action->setStatusTip(QString::fromUtf16(item.prompt));
            // A copy of the number, because the table row is gone by the time the action is
            // triggered.
            const int id = item.id;
            connect(action, &QAction::triggered, this, [this, id] { ExecuteCommand(id); });
            m_actions.insert(id, action);
        }
    };
    addMenu(QStringLiteral("文件(&F)"), {{Cmd::ImportPictures, u"导入图片(&I)", "Ctrl+O"},
                                       {0, nullptr},
                                       {Cmd::OpenList, u"打开图片列表…", "Ctrl+Shift+O"},
                                       {Cmd::SaveList, u"保存图片列表…", "Ctrl+S"},
                                       {0, nullptr},
                                       {Cmd::ExportIndex, u"导出索引(&E)"},
                                       {Cmd::ExportBinary, u"导出二进制(&B)"},
                                       {Cmd::ExportHeader, u"导出C头文件(&H)"},
                                       {0, nullptr},
                                       {Cmd::ConversionOptions, u"转换选项…", nullptr, u"抖动、透明背景色和字节顺序"},
                                       {0, nullptr},
                                       {Cmd::AppExit, u"退出(&Q)"}});
    addMenu(QStringLiteral("编辑(&E)"), {{Cmd::Undo, u"撤销", "Ctrl+Z"},
                                       {Cmd::Redo, u"重做", "Ctrl+Shift+Z"},
                                       {0, nullptr},
                                       {Cmd::EditPicture, u"编辑图片(&E)"},
                                       {Cmd::PreviewPicture, u"预览图片(&P)"},
                                       {Cmd::ModulePreview, u"模块效果预览", nullptr, u"原图与模块效果并排对比"},
                                       {Cmd::ModuleView, u"按模块效果显示", nullptr, u"缩略图按模块显示的颜色绘制"},
                                       {0, nullptr},
                                       {Cmd::Resize, u"调整大小...", nullptr, u"调整图片大小"},
                                       {0, nullptr},
                                       {Cmd::DeleteSelected, u"删除选中图片(&D)", "Del"},
                                       {Cmd::DeleteAll, u"删除所有图片(&A)"}});
    addMenu(QStringLiteral("下载(&D)"), {{Cmd::DownloadPictures, u"下载图片(&I)"},
                                       {Cmd::DownloadFont, u"下载字库...(&F)"},
                                       {Cmd::DownloadSounds, u"下载声音...(&W)"}});
    addMenu(QStringLiteral("帮助(&H)"), {{Cmd::AppAbout, u"关于 Lumiq(&A)"}});
}

// Called after the stored values are in the controls; connected earlier, filling the boxes would
// write half-loaded settings to the store.
void CBMPListDlg::ConnectSettingsStore()
{
    // What the controls show is kept as soon as it changes.
    for (QComboBox* combo : {m_comboDepth, m_comboBaud, m_comboMode})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { m_appSettings.SetWindow(ShownSettings()); });
    connect(m_comboPort, &QComboBox::currentIndexChanged, this, [this] {
        // Without a chosen port nothing is written, so the port kept from an earlier run stays.
        if (m_comboPort->currentIndex() >= 0)
            m_appSettings.SetPort(m_comboPort->currentText());
    });
}

// Ties the undo stack to the menu, and list and depth changes to the title, the summary and the
// thumbnails. It needs the actions, the gallery and the loaded depth, and ends by bringing all of
// them up to date once.
void CBMPListDlg::ConnectHistory()
{
    QUndoStack& stack = m_history->Stack();
    QAction* undo = Action(Cmd::Undo);
    QAction* redo = Action(Cmd::Redo);
    // The stack's signals tell only of changes, and a new stack has nothing to undo or redo, so
    // the starting state is set by hand.
    undo->setEnabled(false);
    redo->setEnabled(false);
    connect(&stack, &QUndoStack::canUndoChanged, undo, &QAction::setEnabled);
    connect(&stack, &QUndoStack::canRedoChanged, redo, &QAction::setEnabled);
    connect(&stack, &QUndoStack::undoTextChanged, undo,
            [undo](const QString& what) { undo->setStatusTip(what.isEmpty() ? QString() : QStringLiteral("撤销") + what); });
    connect(&stack, &QUndoStack::redoTextChanged, redo,
            [redo](const QString& what) { redo->setStatusTip(what.isEmpty() ? QString() : QStringLiteral("重做") + what); });

    // The title follows every change at once; the summary once per batch.
    m_summaryDue.setSingleShot(true);
    // With an interval of 0 the timer fires when control is back in the event loop, and start() on
    // a running timer just starts it anew: ten list changes in one command give ten title updates
    // but one summary.
    m_summaryDue.setInterval(0);
    connect(&m_summaryDue, &QTimer::timeout, this,
            [this] { m_summary->Update(m_gallery->ImagePaths(), CurrentConversion()); });
    connect(m_gallery, &CImageGallery::listChanged, this, [this] {
        UpdateTitle();
        m_summaryDue.start();
    });
    connect(m_history.get(), &CListHistory::documentChanged, this, &CBMPListDlg::UpdateTitle);
    // Tool tips and the summary give sizes at the depth shown, not at the one
    // of the last data exchange.
    connect(m_comboDepth, &QComboBox::currentIndexChanged, this, [this](int index) {
        m_gallery->SetColorDepth(PixelFormatAt(index));
        ShowConversion();
    });
    // The depth was loaded before the connection above existed, so the gallery is told the first
    // one here.
    m_gallery->SetColorDepth(PixelFormatAt(m_comboDepth->currentIndex()));
    ShowConversion();
    connect(m_summary.get(), &CListSummary::textChanged, m_summaryLabel, &QLabel::setText);
    connect(m_summary.get(), &CListSummary::bytesChanged, m_areaShareLabel, [this](quint64 bytes) {
        // The share turns red only above the area's size; a list that fills it exactly keeps the
        // normal colour.
        m_areaShareLabel->setText(PictureAreaShareText(bytes));
        // Over the area: a download would be refused.
        m_areaShareLabel->setStyleSheet(bytes > kPictureArea.Bytes() ? QStringLiteral("color: red") : QString());
    });
    m_summaryLabel->setText(m_summary->Text());
    UpdateTitle();
}

// Uses the depth the box shows now, for what is on the screen. PictureSnapshot takes the depth of
// the last data exchange instead, so the two can differ until UpdateData(true) runs.
Conversion CBMPListDlg::CurrentConversion() const
{
    return Conversion(PixelFormatAt(m_comboDepth->currentIndex()), m_options);
}

void CBMPListDlg::SetConversionOptions(const ConversionOptions& options)
{
    m_options = options;
    m_appSettings.SetOptions(options);
    ShowConversion();
}

// The check mark of the menu item is itself the state that ShowConversion asks for.
bool CBMPListDlg::IsModuleViewShown() const { return Action(Cmd::ModuleView)->isChecked(); }

// The item is checked first because ShowConversion reads it; setChecked() does not run the command
// again.
void CBMPListDlg::SetModuleViewShown(bool shown)
{
    Action(Cmd::ModuleView)->setChecked(shown);
    m_appSettings.SetModuleViewShown(shown);
    ShowConversion();
}

void CBMPListDlg::ShowConversion()
{
    // The summary names the options; the thumbnails show them when asked to,
    // and an open preview shows them at once.
    const Conversion settings = CurrentConversion();
    // No conversion at all means the thumbnails show the pictures as they are.
    m_gallery->SetModuleView(IsModuleViewShown() ? std::optional(settings) : std::nullopt);
    // Only a preview that is a direct child of this window is found; one made with another parent
    // would keep its old settings.
    if (auto* preview = findChild<PreviewWindow*>(QString(), Qt::FindDirectChildrenOnly))
        preview->ShowSettings(settings);
    m_summaryDue.start();
}

// Without a file the title is "Lumiq", or "*Lumiq" once the list is changed.
void CBMPListDlg::UpdateTitle()
{
    // "pictures.txt - Lumiq", marked "*" while the list has changes not saved.
    const QString file = m_history->File();
    QString title = file.isEmpty() ? QStringLiteral("Lumiq") : QFileInfo(file).fileName() + QStringLiteral(" - Lumiq");
    if (m_history->IsModified())
        title.prepend(u'*');
    setWindowTitle(title);
}

// Menu items, buttons and the double click on a picture all come through here. Handlers are found
// by ID among those registered with RegisterDlgCommand; an ID without one does nothing.
void CBMPListDlg::ExecuteCommand(int id)
{
    if (DlgHandler handler = FindDlgCommand(id))
        handler(*this);
}

// Reads the boxes without touching m_settings, so it can be called at any time to store what is
// shown.
WindowSettings CBMPListDlg::ShownSettings() const
{
    WindowSettings shown;
    shown.depth = PixelFormatAt(m_comboDepth->currentIndex());
    shown.baud = m_comboBaud->currentIndex() >= 0 ? m_comboBaud->currentText() : QString();
    shown.mode = DisplayModeAtIndex(m_comboMode->currentIndex());
    return shown;
}

// Copies the boxes into m_settings when `save`, or m_settings into the boxes. The display mode and
// the pictures' depth for a job are read from m_settings, so a command has to save first for a new
// choice to count.
void CBMPListDlg::UpdateData(bool save)
{
    if (save) {
        m_settings = ShownSettings();
        return;
    }
    m_comboDepth->setCurrentIndex(PixelFormatIndex(m_settings.depth));
    // The first item that begins with the text.
    int baud = -1;
    // The loop ends at the first match: with 4800, 9600 and 19200 in the box, "9600" gives index
    // 1. When nothing matches, -1 leaves the box without a choice.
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

// The former prompts are destroyed here, so nobody may hold on to a reference to them; the lambdas
// made in the constructor ask for the current ones at each call.
void CBMPListDlg::SetPrompts(std::unique_ptr<IUiPrompts> prompts) { m_prompts = std::move(prompts); }

void CBMPListDlg::ConnectDownloadPanel()
{
    m_downloadPanel = new CDownloadPanel(*m_jobHost, *m_progress, this);
    m_statusBar->addPermanentWidget(m_downloadPanel);
    // Each download can be started from the menu and from the column, so the panel gets both the
    // action and the button.
    for (const int id : {Cmd::DownloadPictures, Cmd::DownloadFont, Cmd::DownloadSounds}) {
        m_downloadPanel->AddStarter(Action(id));
        m_downloadPanel->AddStarter(Button(id));
    }
    connect(m_downloadPanel, &CDownloadPanel::finished, this, [this] {
        // The wish to close is cleared as it is read. close() then leads to reject(), which still
        // asks about an unsaved list; if the user stays, the end of a later job does not close the
        // window.
        if (std::exchange(m_closeAfterJob, false))
            close();
    });
}

IJobHost& CBMPListDlg::JobHost() { return *m_downloadPanel; }

// Runs one job at a time and gives false when another is running or the runner cannot start. The
// panel begins before the runner does, so it is ready for the job's first report; when the start
// fails it is ended at once.
bool CBMPListDlg::StartDownloadJob(std::function<void()> job)
{
    if (IsJobRunning())
        return false;
    m_downloadPanel->Begin();
    // The job's lambda holds the panel itself and so does not reach through the window.
    CDownloadPanel* panel = m_downloadPanel;
    const bool started = m_jobRunner.Start([panel, job = std::move(job)] {
        job();
        // Not waited for: the window may itself be waiting for the job.
        QMetaObject::invokeMethod(panel, &CDownloadPanel::End, Qt::QueuedConnection);
    });
    if (!started)
        m_downloadPanel->End();
    return started;
}

// Both are asked because they end at different moments: the runner may be done while the panel's
// queued End still waits in the event loop, and a new job must not start in between.
bool CBMPListDlg::IsJobRunning() const { return m_jobRunner.IsRunning() || m_downloadPanel->IsRunning(); }

void CBMPListDlg::WaitForJob()
{
    m_jobRunner.Wait();
    // Called directly, since the End queued by the job arrives only with the event loop, and the
    // caller expects the panel to be finished on return.
    m_downloadPanel->End();
}

// Gathers what a job needs while still on the caller's side, so that the job does not have to ask
// the widgets.
PictureJobInput CBMPListDlg::PictureSnapshot() const
{
    // The depth as the last data exchange took it from the controls.
    return {m_gallery->ImagePaths(), Conversion(m_settings.depth, m_options)};
}

void CBMPListDlg::PlaceOnScreen()
{
    const QByteArray geometry = m_appSettings.Geometry();
    // False also for kept geometry that Qt cannot restore. The result is remembered because
    // showEvent leaves a restored window where it is.
    m_placedFromSettings = !geometry.isEmpty() && restoreGeometry(geometry);
    if (!m_placedFromSettings)
        FitToScreen();
}

void CBMPListDlg::FitToScreen()
{
    const QRect room = screen()->availableGeometry();
    // The frame is known once the window is shown; until then it counts as none.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize inside = room.size().shrunkBy(frame);
    // The minimum is applied last and so wins over the screen. A hint of 900 x 1100 in 1010 pixels
    // of free height gives 900 x 1010, unless the minimum is higher.
    const QSize size = sizeHint().boundedTo(inside).expandedTo(minimumSizeHint());
    resize(size);
    // Centring goes by the size with the frame: 900 pixels in a room of 1920 leave 510 on each
    // side, while a window wider than the room gets 0 instead of a negative offset.
    const QSize outside = size.grownBy(frame);
    move(room.x() + std::max(0, (room.width() - outside.width()) / 2) + frame.left(),
         room.y() + std::max(0, (room.height() - outside.height()) / 2) + frame.top());
}

// Show events come again, for example when a hidden window is shown anew; only the first may place
// the window, or it would jump away from where the user put it.
void CBMPListDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Now that the frame is known, make sure the whole window is on the
    // screen.
    if (!m_placedFromSettings && !screen()->availableGeometry().contains(frameGeometry()))
        FitToScreen();
}

// Does nothing, so that the dialog cannot be closed past the questions in reject().
void CBMPListDlg::accept() {}

// True means the window has to stay open for now, whatever the answer was. "Yes" only asks the job
// to stop and notes the wish; the panel's finished signal does the closing.
bool CBMPListDlg::RefuseCloseWhileJobRuns()
{
    if (!m_downloadPanel->IsRunning())
        return false;
    if (Prompts().Message(QStringLiteral("正在下载，是否取消下载并退出？"), MsgButtons::YesNo, MsgIcon::Warning)
        == MsgAnswer::Yes) {
        m_closeAfterJob = true;
        m_downloadPanel->RequestCancel();
    }
    return true;
}

// Esc, the close button and close() all end here, as QDialog turns a close event into reject(). A
// running job is dealt with first, and the question about saving is left out then. The geometry is
// kept only when the window really closes.
void CBMPListDlg::reject()
{
    if (RefuseCloseWhileJobRuns() || !MaySaveBeforeClose(*this))
        return;
    m_appSettings.SetGeometry(saveGeometry());
    QDialog::reject();
}

bool CBMPListDlg::event(QEvent* event)
{
    // A dialog has no status bar of its own to take the menus' prompts.
    if (event->type() == QEvent::StatusTip) {
        // An empty tip, sent when the pointer leaves an item, clears the bar again.
        m_statusBar->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

// Commands of the window itself.
namespace {

void OnAbout(CBMPListDlg& dlg)
{
    CAboutDlg about(&dlg);
    about.exec();
}

// Goes through close() and so through the same questions as the window's own close button.
void OnAppExit(CBMPListDlg& dlg) { dlg.close(); }

// On an empty stack undo() has no effect, and the same holds for redo().
void OnUndo(CBMPListDlg& dlg) { dlg.History().Stack().undo(); }

void OnRedo(CBMPListDlg& dlg) { dlg.History().Stack().redo(); }

// Runs during static initialisation, so the commands are known before a window looks them up. The
// chain stops at the first registration that gives false, leaving the ones after it unregistered.
const bool registered = RegisterDlgCommand(Cmd::AppAbout, &OnAbout) && RegisterDlgCommand(Cmd::AppExit, &OnAppExit)
    && RegisterDlgCommand(Cmd::Undo, &OnUndo) && RegisterDlgCommand(Cmd::Redo, &OnRedo);

}  // namespace
