// SPDX-License-Identifier: MIT
#include "app/main_window.h"

#include "app/about_dlg.h"
#include "app/app_icon.h"
#include "app/control_column.h"
#include "app/conversion_commands.h"
#include "app/dialog_units.h"
#include "app/display_commands.h"
#include "app/display_control.h"
#include "app/download_commands.h"
#include "app/download_panel.h"
#include "app/elided_label.h"
#include "app/export_commands.h"
#include "app/folder_memory_prompts.h"
#include "app/list_file_commands.h"
#include "app/list_history.h"
#include "app/list_summary.h"
#include "app/main_area.h"
#include "app/new_action.h"
#include "app/picture_commands.h"
#include "app/port_box.h"
#include "app/resize_commands.h"
#include "download/module_map.h"
#include "gallery/image_gallery.h"
#include "pictures/picture_list.h"
#include "platform/gui/ui_thread_job_host.h"
#include "platform/gui/widget_prompts.h"
#include "platform/serial_ports.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMetaObject>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QUndoStack>
#include <QWindow>
#include <utility>

namespace {

QComboBox* PlaceCombo(QComboBox* combo, const DialogUnits& du, int x, int y, const QStringList& items)
{
    combo->addItems(items);
    const QRect rect = du.Rect(x, y, 54, 12);
    combo->setGeometry(rect.x(), rect.y(), rect.width(), std::max(rect.height(), combo->sizeHint().height()));
    return combo;
}

QLabel* AddLabel(QWidget* parent, const DialogUnits& du, const QString& text, int x, int y)
{
    auto* label = new QLabel(text, parent);
    label->setGeometry(du.Rect(x, y, 35, 8).adjusted(0, -2, 4, 2));
    return label;
}

// Room for texts wider than the template's places (English ones): the labels
// widen and push their lists right, a list or button that its text does not
// fit widens, and the buttons and the frame widen with them, so that the
// column keeps its straight edges. Texts that fit (the Chinese ones) move
// nothing. A label that widens keeps `gap` before its list.
void WidenForTexts(const QList<QLabel*>& labels, const QList<QComboBox*>& combos, const QList<QWidget*>& buttons,
                   QWidget* frame, int gap)
{
    const auto lack = [](const auto& widgets) {
        int most = 0;
        for (const QWidget* w : widgets)
            most = std::max(most, w->sizeHint().width() - w->width());
        return most;
    };
    const int labelLack = lack(labels) > 0 ? lack(labels) + gap : 0;
    const int widen = std::max(labelLack + lack(combos), lack(buttons));
    if (widen <= 0)
        return;
    for (QLabel* label : labels)
        label->resize(label->width() + labelLack, label->height());
    for (QComboBox* combo : combos)
        combo->setGeometry(combo->x() + labelLack, combo->y(), combo->width() + widen - labelLack, combo->height());
    for (QWidget* button : buttons)
        button->resize(button->width() + widen, button->height());
    frame->resize(frame->width() + widen, frame->height());
}

// A menu text as a sentence shows it: without its mnemonic, whether marked
// inside the word ("&File") or after it ("文件(&F)").
QString WithoutMnemonic(QString text)
{
    static const QRegularExpression after(QStringLiteral("\\(&[^)]\\)"));
    return text.remove(after).remove(u'&');
}

// The least gaps of the control column, in pixels.
constexpr int kLeastGap = 3;
constexpr int kLeastFrameBottom = 6;

}  // namespace

MainWindow::MainWindow(QWidget* parent, std::unique_ptr<QSettings> store)
    : QMainWindow(parent),
      m_appSettings(std::move(store)),
      m_prompts(std::make_unique<CWidgetPrompts>(this)),
      m_folderPrompts(std::make_unique<FolderMemoryPrompts>([this]() -> IUiPrompts& { return *m_prompts; },
                                                             m_appSettings)),
      m_jobHost(std::make_unique<CUiThreadJobHost>([this]() -> IUiPrompts& { return Prompts(); },
                                                   [this](int position) { m_progress->setValue(position); })),
      m_list(new PictureList(this))
{
    setWindowIcon(AppIcon());
    // The window's font is the language's own: a Chinese face for Chinese, a
    // Latin one in English (the Chinese faces draw "…" centred, as Chinese
    // writes it); the Chinese faces follow for the names of pictures, and
    // stand in where the Latin face is missing.
    setFont(DialogFont(tr("宋体", "the window's font family"), 10));
    const DialogUnits du(font());

    m_area = new MainArea(du, this);
    setCentralWidget(m_area);
    // The status bar: menu prompts on the left (QMainWindow shows them), the
    // lasting words on the list and the thumbnails' mode on the right.
    statusBar()->setSizeGripEnabled(true);
    m_moduleViewLabel = new QLabel(tr("按模块效果显示"), statusBar());
    m_moduleViewLabel->setToolTip(tr("缩略图按模块显示的颜色绘制"));
    statusBar()->addPermanentWidget(m_moduleViewLabel);
    m_summaryLabel = new ElidedLabel(statusBar());
    statusBar()->addPermanentWidget(m_summaryLabel);
    // The exports' own format, while it is not the depth's.
    m_exportFormatLabel = new QLabel(statusBar());
    m_exportFormatLabel->setToolTip(tr("导出二进制、C头文件、索引和导出全部所用的像素格式；下载到模块总是用颜色深度"));
    m_exportFormatLabel->hide();
    statusBar()->addPermanentWidget(m_exportFormatLabel);
    m_areaShareLabel = new QLabel(PictureAreaShareText(0), statusBar());
    statusBar()->addPermanentWidget(m_areaShareLabel);
    // The progress bar under the gallery, and the download panel (figures,
    // cancel) in the status bar: made before the download commands use them.
    m_progress = new QProgressBar(m_area);
    m_progress->setObjectName(QStringLiteral("progress"));
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setTextVisible(false);
    m_downloadPanel = new DownloadPanel(*m_jobHost, *m_progress, this);
    statusBar()->addPermanentWidget(m_downloadPanel);

    // The gallery fills the area right of the control column.
    m_gallery = new ImageGallery(m_list, m_area);
    m_gallery->EnableDragOut(true);
    m_gallery->EnableDragReorder(true);
    m_gallery->SetThumbBox(m_appSettings.ThumbnailSize());
    connect(m_gallery, &ImageGallery::thumbnailSizeChanged, this,
            [this](int side) { m_appSettings.SetThumbnailSize(side); });

    m_history = std::make_unique<ListHistory>(*m_list);
    m_display = std::make_unique<DisplayControl>(
        *m_list, [this]() -> IUiPrompts& { return Prompts(); }, [this] { return m_settings.mode; });
    IUiPrompts& prompts = Prompts();
    const auto take = [this] { TakeShownSettings(); };
    m_pictures = new PictureCommands(*m_list, prompts, this);
    m_listFiles = new ListFileCommands(*m_list, *m_history, prompts, this);
    m_exports = new ExportCommands(*m_list, prompts, take, [this] { return ExportConversion(); }, this);
    m_downloads = new DownloadCommands(
        prompts, JobHost(), [this](std::function<void()> job) { return StartDownloadJob(std::move(job)); },
        [this] { return IsJobRunning(); }, take, [this] { return PictureSnapshot(); }, this);
    m_conversion = new ConversionCommands(
        *m_list, prompts, this, &m_gallery->ThumbnailCache(), [this] { return CurrentConversion(); },
        [this](const ConversionOptions& options) { SetConversionOptions(options); });
    m_exportFormat = m_appSettings.ExportFormat();
    ShowExportFormat();
    m_conversion->SetExportFormatAccess([this] { return m_exportFormat; },
                                        [this](std::optional<PixelFormat> format) {
                                            m_exportFormat = format;
                                            m_appSettings.SetExportFormat(format);
                                            ShowExportFormat();
                                        });
    m_resize = new ResizeCommands(*m_list, m_history->Stack(), prompts, this);
    m_displayCommands = new DisplayCommands(
        *m_display, take, [this] { return ChosenPort(); }, [this] { return m_settings.baud; }, this);

    auto* column = new ControlColumn(m_area);
    CreateColumn(column, du);

    m_area->SetParts(column, m_gallery, m_progress);
    // Tab goes from the last control of the column to the gallery.
    setTabOrder(m_openCloseButton, m_gallery);

    m_summary = std::make_unique<ListSummary>(m_gallery->ThumbnailCache());
    CreateMenus();

    LoadSettings(m_appSettings.Window());
    m_options = m_appSettings.Options();
    m_conversion->moduleView->setChecked(m_appSettings.ModuleViewShown());
    connect(m_conversion->moduleView, &QAction::triggered, this, [this](bool on) { SetModuleViewShown(on); });
    m_portBox->Refresh(m_appSettings.Port());

    // A double click on a picture (which made it current) opens its preview.
    connect(m_gallery, &ImageGallery::pictureActivated, m_conversion->modulePreview, &QAction::trigger);
    connect(m_gallery, &ImageGallery::selectionChanged, m_display.get(),
            [this](int newPosition) { m_display->OnSelectionChanged(newPosition); });
    for (QComboBox* combo : {static_cast<QComboBox*>(m_portBox), m_baudBox, m_modeBox})
        connect(combo, &QComboBox::activated, m_displayCommands, &DisplayCommands::OnPortSettingChange);
    ConnectSettingsStore();
    ConnectHistory();
    ConnectDownloadPanel();

    PlaceOnScreen();
    if (auto* first = findChild<QPushButton*>(QStringLiteral("importPictures")))
        first->setFocus();
}

MainWindow::~MainWindow()
{
    // A job may still be calling back into the window; wait for it here,
    // before any member it uses is gone.
    m_jobRunner.Wait();
}

void MainWindow::CreateColumn(ControlColumn* column, const DialogUnits& du)
{
    QWidget* c = column->Content();
    // Controls in tab order, at the template's places.
    QPushButton* import = AddButton(c, m_pictures->importPictures, tr("导入图片(&I)"), du.Rect(3, 18, 96, 22),
                                    tr("把图片文件加入列表末尾（也可以把文件拖到右边）"));
    m_depthBox = PlaceCombo(new QComboBox(c), du, 42, 167, DepthLabels());
    m_depthBox->setObjectName(QStringLiteral("depthBox"));
    m_depthBox->setToolTip(tr("转换和下载的色彩深度：16位 RGB565 或 24位 RGB888"));
    QLabel* depthLabel = AddLabel(c, du, tr("色彩深度:"), 6, 170);
    QPushButton* pictures = AddButton(c, m_downloads->downloadPictures, tr("下载图片(&D)"),
                                      du.Rect(3, 47, 96, 22), tr("把列表中的图片按顺序下载到模块"));
    QPushButton* font = AddButton(c, m_downloads->downloadFont, tr("下载字库(&F)"), du.Rect(3, 77, 96, 22),
                                  tr("选择字库配置文件，把其中的字库下载到模块"));
    QPushButton* sounds = AddButton(c, m_downloads->downloadSounds, tr("下载声音(&W)"),
                                    du.Rect(3, 106, 96, 22), tr("选择 WAV 声音文件，下载到模块"));
    auto* group = new QGroupBox(tr("图片显示控制"), c);
    group->setGeometry(du.Rect(1, 193, 99, 115));
    group->lower();
    m_portBox = new PortBox([] { return ListSerialPorts(); }, c);
    PlaceCombo(m_portBox, du, 42, 208, {});
    m_portBox->setObjectName(QStringLiteral("portBox"));
    QLabel* portLabel = AddLabel(c, du, tr("串    口:"), 6, 211);
    m_baudBox = PlaceCombo(new QComboBox(c), du, 42, 232, BaudRates());
    m_baudBox->setObjectName(QStringLiteral("baudBox"));
    m_baudBox->setToolTip(tr("串口的波特率，与模块的设定相同"));
    QLabel* baudLabel = AddLabel(c, du, tr("波 特 率:"), 6, 235);
    m_modeBox = PlaceCombo(new QComboBox(c), du, 42, 256,
                           {tr("顺序循环"), tr("随机播放"), tr("点击图片时")});
    m_modeBox->setObjectName(QStringLiteral("modeBox"));
    m_modeBox->setToolTip(tr("串口打开后模块显示哪张图片：每 3 秒下一张、随机一张，或点击的那张"));
    QLabel* modeLabel = AddLabel(c, du, tr("显示方式:"), 6, 259);
    m_openCloseButton = AddButton(c, m_displayCommands->openClose, tr("打开"), du.Rect(4, 280, 92, 22),
                                  tr("打开或关闭串口，控制模块显示列表中的图片"));
    WidenForTexts({depthLabel, portLabel, baudLabel, modeLabel}, {m_depthBox, m_baudBox, m_modeBox},
                  {import, pictures, font, sounds, m_openCloseButton}, group, du.X(3));
    // The port box moves with the lists; its names may widen it to the frame.
    m_portBox->move(m_depthBox->x(), m_portBox->y());
    m_portBox->resize(m_depthBox->width(), m_portBox->height());
    m_portBox->SetWidest(group->geometry().right() - m_portBox->x() - du.X(2));
    connect(m_displayCommands->openClose, &QAction::changed, m_openCloseButton,
            [this] { m_openCloseButton->setText(m_displayCommands->openClose->text()); });

    // Top to bottom, for a window lower than the template: the gaps give
    // way, the group's title keeps its room.
    const int title = group->fontMetrics().height() + kLeastGap;
    column->AddBand({import}, kLeastGap);
    column->AddBand({pictures}, kLeastGap);
    column->AddBand({font}, kLeastGap);
    column->AddBand({sounds}, kLeastGap);
    column->AddBand({m_depthBox, depthLabel}, kLeastGap);
    const int groupTop = column->AddMark(group->y(), kLeastGap);
    column->AddBand({m_portBox, portLabel}, title);
    column->AddBand({m_baudBox, baudLabel}, kLeastGap);
    column->AddBand({m_modeBox, modeLabel}, kLeastGap);
    column->AddBand({m_openCloseButton}, kLeastGap);
    const int groupBottom = column->AddMark(group->y() + group->height(), kLeastFrameBottom);
    column->AddFrame(group, groupTop, groupBottom);
    column->SetBottom(du.Y(326), kLeastGap);
}

QPushButton* MainWindow::AddButton(QWidget* parent, QAction* action, const QString& text, const QRect& rect,
                                   const QString& tip)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(action->objectName());
    button->setGeometry(rect);
    button->setAutoDefault(false);
    button->setDefault(false);
    button->setToolTip(tip);
    connect(button, &QPushButton::clicked, action, &QAction::trigger);
    return button;
}

void MainWindow::CreateMenus()
{
    QAction* exit = NewAction(this, "exit", tr("退出(&Q)"));
    connect(exit, &QAction::triggered, this, &QWidget::close);
    QUndoStack& stack = m_history->Stack();
    m_undo = NewAction(this, "undo", tr("撤销"), "Ctrl+Z");
    m_redo = NewAction(this, "redo", tr("重做"), "Ctrl+Shift+Z");
    connect(m_undo, &QAction::triggered, &stack, &QUndoStack::undo);
    connect(m_redo, &QAction::triggered, &stack, &QUndoStack::redo);
    QAction* about = NewAction(this, "about", tr("关于 Lumiq(&A)"));
    connect(about, &QAction::triggered, this, [this] {
        AboutDialog dialog(this);
        dialog.exec();
    });
    QAction* shortcuts = NewAction(this, "shortcuts", tr("快捷键(&K)"), "F1");
    connect(shortcuts, &QAction::triggered, this,
            [this] { Prompts().Message(ShortcutsText(), MsgButtons::Ok, MsgIcon::None); });

    const auto addMenu = [this](const QString& title, std::initializer_list<QAction*> items) {
        QMenu* menu = menuBar()->addMenu(title);
        for (QAction* item : items) {
            if (item)
                menu->addAction(item);
            else
                menu->addSeparator();
        }
    };
    addMenu(tr("文件(&F)"),
            {m_pictures->importPictures, nullptr, m_listFiles->openList, m_listFiles->saveList, nullptr,
             m_exports->exportIndex, m_exports->exportBinary, m_exports->exportHeader, m_exports->exportAll, nullptr,
             m_conversion->conversionOptions, nullptr, exit});
    addMenu(tr("编辑(&E)"),
            {m_undo, m_redo, nullptr, m_pictures->editPicture, m_pictures->previewPicture, m_conversion->modulePreview,
             m_conversion->moduleView, nullptr, m_resize->resize, nullptr, m_pictures->deleteSelected,
             m_pictures->deleteAll});
    addMenu(tr("下载(&D)"),
            {m_downloads->downloadPictures, m_downloads->downloadFont, m_downloads->downloadSounds});
    addMenu(tr("帮助(&H)"), {shortcuts, nullptr, about});
    // The language near the help, where a reader of neither language looks.
    QMenu* help = menuBar()->actions().constLast()->menu();
    help->insertMenu(about, CreateLanguageMenu());
    help->insertSeparator(about);
    // Select all works wherever the focus is, without a menu item.
    addAction(m_pictures->selectAll);
}

QMenu* MainWindow::CreateLanguageMenu()
{
    auto* menu = new QMenu(tr("语言(&L)"), this);
    menu->menuAction()->setObjectName(QStringLiteral("language"));
    auto* group = new QActionGroup(menu);
    const std::optional<UiLanguage> chosen = m_appSettings.Language();
    // Each language is named in itself, so that its readers find it.
    const struct {
        const char* name;
        QString text;
        std::optional<UiLanguage> language;
    } choices[] = {
        {"languageSystem", tr("跟随系统"), std::nullopt},
        {"languageChinese", QStringLiteral("中文"), UiLanguage::Chinese},  // untranslated: the language's own name
        {"languageEnglish", QStringLiteral("English"), UiLanguage::English},
    };
    for (const auto& choice : choices) {
        QAction* action = NewAction(group, choice.name, choice.text);
        action->setCheckable(true);
        action->setChecked(choice.language == chosen);
        menu->addAction(action);
        connect(action, &QAction::triggered, this, [this, language = choice.language] {
            if (m_appSettings.Language() == language)
                return;
            m_appSettings.SetLanguage(language);
            Prompts().Message(tr("新的语言在下次启动 Lumiq 时生效。"), MsgButtons::Ok, MsgIcon::None);
        });
    }
    return menu;
}

QString MainWindow::ShortcutsText() const
{
    QStringList lines{tr("快捷键：")};
    for (const QAction* menu : menuBar()->actions())
        for (const QAction* item : menu->menu()->actions())
            if (!item->shortcut().isEmpty())
                lines << QStringLiteral("%1\t%2").arg(item->shortcut().toString(QKeySequence::NativeText),
                                                       WithoutMnemonic(item->text()));
    lines << tr("%1\t全选图片").arg(m_pictures->selectAll->shortcut().toString(QKeySequence::NativeText));
    lines << QString() << tr("图片区：")
          << tr("方向键、Page Up/Down、Home/End\t选择图片")
          << tr("Ctrl+单击、Shift+单击\t多选图片") << tr("双击\t模块效果预览")
          << tr("Ctrl+滚轮、Ctrl++/Ctrl+-\t缩略图放大/缩小") << tr("拖动\t移动图片；拖出窗口删除");
    return lines.join(u'\n');
}

void MainWindow::ConnectSettingsStore()
{
    // What the controls show is kept as soon as it changes.
    for (QComboBox* combo : {m_depthBox, m_baudBox, m_modeBox})
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { m_appSettings.SetWindow(ShownSettings()); });
    connect(m_portBox, &QComboBox::currentIndexChanged, this, [this] {
        if (m_portBox->currentIndex() >= 0)
            m_appSettings.SetPort(m_portBox->Port());
    });
}

void MainWindow::ConnectHistory()
{
    QUndoStack& stack = m_history->Stack();
    m_undo->setEnabled(false);
    m_redo->setEnabled(false);
    connect(&stack, &QUndoStack::canUndoChanged, m_undo, &QAction::setEnabled);
    connect(&stack, &QUndoStack::canRedoChanged, m_redo, &QAction::setEnabled);
    connect(&stack, &QUndoStack::undoTextChanged, m_undo, [this](const QString& what) {
        m_undo->setStatusTip(what.isEmpty() ? QString() : tr("撤销%1").arg(what));
    });
    connect(&stack, &QUndoStack::redoTextChanged, m_redo, [this](const QString& what) {
        m_redo->setStatusTip(what.isEmpty() ? QString() : tr("重做%1").arg(what));
    });

    // The title follows every change at once; the summary once per batch.
    m_summaryDue.setSingleShot(true);
    m_summaryDue.setInterval(0);
    connect(&m_summaryDue, &QTimer::timeout, this, [this] { m_summary->Update(m_list->Paths(), CurrentConversion()); });
    connect(m_list, &PictureList::changed, this, [this] {
        UpdateTitle();
        m_summaryDue.start();
    });
    connect(m_list, &PictureList::filesRewritten, &m_summaryDue, qOverload<>(&QTimer::start));
    connect(m_history.get(), &ListHistory::documentChanged, this, &MainWindow::UpdateTitle);
    // Tool tips and the summary give sizes at the depth shown, not at the one
    // in force.
    connect(m_depthBox, &QComboBox::currentIndexChanged, this, [this] { ShowConversion(); });
    ShowConversion();
    connect(m_summary.get(), &ListSummary::textChanged, m_summaryLabel, &QLabel::setText);
    connect(m_summary.get(), &ListSummary::bytesChanged, m_areaShareLabel, [this](quint64 bytes) {
        m_areaShareLabel->setText(PictureAreaShareText(bytes));
        // Over the area: a download would be refused.
        m_areaShareLabel->setStyleSheet(bytes > kPictureArea.Bytes() ? QStringLiteral("color: red") : QString());
    });
    m_summaryLabel->setText(m_summary->Text());
    UpdateTitle();
}

Conversion MainWindow::CurrentConversion() const
{
    return Conversion(PixelFormatAt(m_depthBox->currentIndex()), m_options);
}

void MainWindow::ShowExportFormat()
{
    m_exportFormatLabel->setText(m_exportFormat ? tr("导出 %1").arg(PixelFormatName(*m_exportFormat)) : QString());
    m_exportFormatLabel->setVisible(m_exportFormat.has_value());
}

Conversion MainWindow::ExportConversion() const
{
    Conversion conversion = CurrentConversion();
    if (m_exportFormat)
        conversion.format = *m_exportFormat;
    return conversion;
}

void MainWindow::SetConversionOptions(const ConversionOptions& options)
{
    m_options = options;
    m_appSettings.SetOptions(options);
    ShowConversion();
}

bool MainWindow::IsModuleViewShown() const { return m_conversion->moduleView->isChecked(); }

void MainWindow::SetModuleViewShown(bool shown)
{
    m_conversion->moduleView->setChecked(shown);
    m_appSettings.SetModuleViewShown(shown);
    ShowConversion();
}

void MainWindow::ShowConversion()
{
    // The summary names the options; the thumbnails show them when asked to
    // (the status bar says so), and an open preview shows them at once.
    const Conversion settings = CurrentConversion();
    m_gallery->SetConversion(settings);
    m_gallery->SetModuleView(IsModuleViewShown() ? std::optional(settings) : std::nullopt);
    m_moduleViewLabel->setVisible(IsModuleViewShown());
    m_conversion->ShowInPreview(settings);
    m_summaryDue.start();
}

void MainWindow::UpdateTitle()
{
    // "pictures.txt - Lumiq", marked "*" while the list has changes not saved.
    const QString file = m_history->File();
    QString title = file.isEmpty() ? QStringLiteral("Lumiq") : QFileInfo(file).fileName() + QStringLiteral(" - Lumiq");
    if (m_history->IsModified())
        title.prepend(u'*');
    setWindowTitle(title);
}

WindowSettings MainWindow::ShownSettings() const
{
    WindowSettings shown;
    shown.depth = PixelFormatAt(m_depthBox->currentIndex());
    shown.baud = m_baudBox->currentIndex() >= 0 ? m_baudBox->currentText() : QString();
    shown.mode = DisplayModeAtIndex(m_modeBox->currentIndex());
    return shown;
}

void MainWindow::TakeShownSettings() { m_settings = ShownSettings(); }

void MainWindow::ShowSettingsInControls()
{
    m_depthBox->setCurrentIndex(PixelFormatIndex(m_settings.depth));
    // The first item that begins with the text.
    int baud = -1;
    for (int i = 0; i < m_baudBox->count() && baud < 0; ++i)
        if (m_baudBox->itemText(i).startsWith(m_settings.baud))
            baud = i;
    m_baudBox->setCurrentIndex(baud);
    m_modeBox->setCurrentIndex(DisplayModeIndex(m_settings.mode));
}

void MainWindow::LoadSettings(const WindowSettings& settings)
{
    m_settings = settings;
    ShowSettingsInControls();
}

QString MainWindow::ChosenPort() const { return m_portBox->Port(); }

void MainWindow::SetPrompts(std::unique_ptr<IUiPrompts> prompts) { m_prompts = std::move(prompts); }

void MainWindow::ConnectDownloadPanel()
{
    for (QAction* action : {m_downloads->downloadPictures, m_downloads->downloadFont, m_downloads->downloadSounds}) {
        m_downloadPanel->AddStarter(action);
        m_downloadPanel->AddStarter(findChild<QPushButton*>(action->objectName()));
    }
    connect(m_downloadPanel, &DownloadPanel::finished, this, [this] {
        if (std::exchange(m_closeAfterJob, false))
            close();
    });
}

IJobHost& MainWindow::JobHost() { return *m_downloadPanel; }

bool MainWindow::StartDownloadJob(std::function<void()> job)
{
    if (IsJobRunning())
        return false;
    m_downloadPanel->Begin();
    DownloadPanel* panel = m_downloadPanel;
    const bool started = m_jobRunner.Start([panel, job = std::move(job)] {
        job();
        // Not waited for: the window may itself be waiting for the job.
        QMetaObject::invokeMethod(panel, &DownloadPanel::End, Qt::QueuedConnection);
    });
    if (!started)
        m_downloadPanel->End();
    return started;
}

bool MainWindow::IsJobRunning() const { return m_jobRunner.IsRunning() || m_downloadPanel->IsRunning(); }

void MainWindow::WaitForJob()
{
    m_jobRunner.Wait();
    m_downloadPanel->End();
}

PictureJobInput MainWindow::PictureSnapshot() const
{
    // The depth in force, as last taken from the controls.
    return {m_list->Paths(), Conversion(m_settings.depth, m_options)};
}

void MainWindow::StartWith(const QString& listFile, const QStringList& pictures)
{
    // A list that cannot be read is told; the window starts empty then.
    if (!listFile.isEmpty())
        m_listFiles->Open(listFile, false);
    m_pictures->AddStartupPictures(pictures);
    // Pictures alone are the start, not a change (an "Open with" must not
    // ask to save on close); added to a list file they change it.
    if (listFile.isEmpty())
        m_history->SetSaved(QString());
}

void MainWindow::PlaceOnScreen()
{
    const QByteArray geometry = m_appSettings.Geometry();
    m_placedFromSettings = !geometry.isEmpty() && restoreGeometry(geometry);
    if (m_placedFromSettings)
        FitSavedPlace();
    else
        FitToScreen();
}

void MainWindow::FitToScreen()
{
    const QRect room = screen()->availableGeometry();
    // The frame is known once the window is shown; until then it counts as none.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QSize inside = room.size().shrunkBy(frame);
    const QSize size = sizeHint().boundedTo(inside).expandedTo(minimumSizeHint());
    resize(size);
    const QSize outside = size.grownBy(frame);
    move(room.x() + std::max(0, (room.width() - outside.width()) / 2),
         room.y() + std::max(0, (room.height() - outside.height()) / 2));
}

void MainWindow::FitSavedPlace()
{
    // A place kept on a bigger screen, or at another scale, is moved and
    // shrunk onto this one, frame included.
    QScreen* on = QGuiApplication::screenAt(geometry().center());
    const QRect room = (on ? on : screen())->availableGeometry();
    // The frame is known once the window is shown; until then it counts as none.
    const QMargins frame = windowHandle() && isVisible() ? windowHandle()->frameMargins() : QMargins();
    if (isMaximized())
        return;
    const QSize size = this->size().boundedTo(room.size().shrunkBy(frame)).expandedTo(minimumSizeHint());
    if (size != this->size())
        resize(size);
    const QRect outer(geometry().topLeft() - QPoint(frame.left(), frame.top()), size.grownBy(frame));
    const int x = std::clamp(outer.x(), room.left(), std::max(room.left(), room.right() + 1 - outer.width()));
    const int y = std::clamp(outer.y(), room.top(), std::max(room.top(), room.bottom() + 1 - outer.height()));
    if (x != outer.x() || y != outer.y())
        move(x, y);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // Now that the frame is known, make sure the whole window is on the
    // screen. The window manager adds its frame after the first show: look
    // again once it has.
    const auto fit = [this] {
        if (screen()->availableGeometry().contains(frameGeometry()))
            return;
        if (m_placedFromSettings)
            FitSavedPlace();
        else
            FitToScreen();
    };
    fit();
    QTimer::singleShot(0, this, fit);
    QTimer::singleShot(200, this, fit);
}

bool MainWindow::RefuseCloseWhileJobRuns()
{
    if (!m_downloadPanel->IsRunning())
        return false;
    if (Prompts().Message(tr("正在下载，是否取消下载并退出？"), MsgButtons::YesNo, MsgIcon::Warning)
        == MsgAnswer::Yes) {
        m_closeAfterJob = true;
        m_downloadPanel->RequestCancel();
    }
    return true;
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The close box and "退出" end the program, after asking to save a
    // changed list; while a download runs, they offer to cancel it and close
    // once it has stopped.
    if (RefuseCloseWhileJobRuns() || !m_listFiles->MaySaveChanges()) {
        event->ignore();
        return;
    }
    m_appSettings.SetGeometry(saveGeometry());
    event->accept();
}
