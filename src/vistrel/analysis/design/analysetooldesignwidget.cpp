// Copyright (c) Vistrel developers
// The designer's construction, its tools (modes, colours, fonts), its object buttons and the
// editing commands on the scene's items.
#include "analysis/design/analysetooldesignwidget.h"

#include "ui_analysetooldesign.h"

#include "analysis/analyseobjectproperties.h"
#include "analysis/design/analysedesignresources.h"
#include "analysis/design/analyseitem.h"
#include "analysis/design/analysescene.h"
#include "analysis/design/analysetextitem.h"
#include "analysis/design/arrow.h"
#include "analysis/design/dummyview.h"
#include "data/dbmemory.h"
#include "maps/qrmapwidget.h"
#include "net/compressionsetting.h"
#include "net/tcpclient.h"
#include "pictures/tof/tofgroup.h"
#include "pictures/tofview/tofview.h"
#include "shell/mainwindow.h"
#include "ui/prompter.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace {
// Builds the window in which an operator lays pictures, texts and lines over a map, and turns tool
// clicks into modes and settings of one shared scene. An object button's id is the key to its
// name, size and icon: a click looks these up and hands them to the scene, and once the scene
// reports the item placed, the pointer tool takes over again. Colour and font controls push their
// values into the scene, while a selected text puts its own font into the controls. Pictures at
// another scale come from cached files, never from the scene.
constexpr int textToolId = 1;
constexpr int firstObjectId = 2;
constexpr int objectIconSide = 50;
constexpr int textToolIconSide = 30;
constexpr int smallestFontSize = 8;
constexpr int largestFontSize = 28;
constexpr int fontSizeStep = 2;
// Typed sizes may go beyond the list: the drop-down offers 8 to 28 in steps of 2, while the
// validator takes whole numbers from 2 to 64.
constexpr int lowestTypedFontSize = 2;
constexpr int highestTypedFontSize = 64;
constexpr int fullScale = 100;
constexpr int swatchSide = 20;
constexpr int colourButtonWidth = 50;
constexpr int colourButtonHeight = 80;
constexpr int colourBarTop = 60;
constexpr int colourPictureSide = 42;
constexpr qreal stackStep = 0.1;
constexpr int objectsStretch = 5;

struct NamedColour
{
    const char *name;
    Qt::GlobalColor colour;
};

constexpr NamedColour colourTable[] = {
    {QT_TRANSLATE_NOOP("AnalyseToolDesign", "black"), Qt::black},
    {QT_TRANSLATE_NOOP("AnalyseToolDesign", "white"), Qt::white},
    {QT_TRANSLATE_NOOP("AnalyseToolDesign", "red"), Qt::red},
    {QT_TRANSLATE_NOOP("AnalyseToolDesign", "green"), Qt::green},
    {QT_TRANSLATE_NOOP("AnalyseToolDesign", "blue"), Qt::blue},
    {QT_TRANSLATE_NOOP("AnalyseToolDesign", "yellow"), Qt::yellow},
    {QT_TRANSLATE_NOOP("AnalyseToolDesign", "gray"), Qt::gray},
    {QT_TRANSLATE_NOOP("AnalyseToolDesign", "lightgray"), Qt::lightGray},
    {QT_TRANSLATE_NOOP("AnalyseToolDesign", "darkgray"), Qt::darkGray},
};

// The markers of the files a picture refers to, in the order they are tried.
const char *const fileMarkers[] = {".DVT", ".DST", ".ST", ".DS", ".BMP",
                                   ".WMF", ".EMF", ".TXT", ".HTML", ".SVG"};

// Gives the index of the marker in the line, ignoring case, or -1. A bare search for ".ST" would
// also hit longer words: "X=1.STEP" gives -1 here, "X=PUMP.ST" gives 6. Other markers count
// wherever they stand.
int markerPosition(const QString &line, const QString &marker)
{
    if (marker == QLatin1String(".ST")) {
        // ".ST" counts at the start, or further on only when the line ends with it.
        if (line.startsWith(marker, Qt::CaseInsensitive))
            return 0;
        return line.endsWith(marker, Qt::CaseInsensitive)
                   ? line.indexOf(marker, 0, Qt::CaseInsensitive)
                   : -1;
    }
    return line.indexOf(marker, 0, Qt::CaseInsensitive);
}
} // namespace

// Client, data store and shell may each be null. Without a client nothing is registered or
// requested, and without a shell the compression level stays at -1. The registration has to come
// before the request, which carries the reference it hands out, and the level has to be set by
// then too.
AnalyseToolDesignWidget::AnalyseToolDesignWidget(TcpClient *tcpClient, DBMemory *dataStore,
                                                 QObject *, MainWindow *parent)
    : QWidget(parent)
    , m_ui(std::make_unique<Ui::AnalyseToolDesign>())
    , m_shell(parent)
    , m_dataStore(dataStore)
{
    analysedesignresources::init();
    m_ui->setupUi(this);
    m_view = new dummyView();
    // The layout hands back the place the designer's view held: it is no longer the layout's.
    delete m_ui->verticalLayout->replaceWidget(m_ui->view2, m_view);
    delete m_ui->view2;
    m_ui->view2 = nullptr;
    setAttribute(Qt::WA_DeleteOnClose);
    if (tcpClient)
        m_registration.reset(tcpClient, this);
    if (m_shell)
        m_compression = compressionsetting::of(m_shell, m_compression);
    if (tcpClient) {
        const qint16 ref = m_registration.widgetRef();
        const qint16 compression = m_compression;
        // Queued, so the request runs in the client's own event loop and not inside this
        // constructor. Reference and level are captured by value, so the call never touches the
        // window, which may be gone by then. With the client as context, the call is dropped if
        // the client dies first.
        QMetaObject::invokeMethod(
            tcpClient, [tcpClient, ref, compression] {
                tcpClient->requestAnalysisObjectNames(ref, 1, compression);
            },
            Qt::QueuedConnection);
    }
    m_buttonGroup = new QButtonGroup(this);
    // An exclusive group keeps one button checked and refuses to uncheck it. Here all buttons must
    // be up again once an item is placed, so buttonGroupClicked unchecks the others by hand.
    m_buttonGroup->setExclusive(false);
    connect(m_buttonGroup, &QButtonGroup::idClicked, this,
            &AnalyseToolDesignWidget::buttonGroupClicked);
    fillMapChoices();
    buildObjectsPage();
    connectTools();
    m_itemMenu = new QMenu(this);
    QAction *properties = m_itemMenu->addAction(tr("Properties"));
    connect(properties, &QAction::triggered, this, &AnalyseToolDesignWidget::selectStation);
    m_scene = new AnalyseScene(m_itemMenu, this);
    m_scene->setHost(this);
    m_scene->setSceneRect(QRectF(QPointF(0, 0), QSizeF(m_view->size())));
    connect(m_scene, &AnalyseScene::itemInserted, this, &AnalyseToolDesignWidget::itemInserted);
    connect(m_scene, &AnalyseScene::textInserted, this, &AnalyseToolDesignWidget::textInserted);
    connect(m_scene, &AnalyseScene::itemSelected, this, &AnalyseToolDesignWidget::itemSelected);
    m_view->setScene(m_scene);
    m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Lets eventFilter see the Delete key before the view passes it on to a text being edited.
    m_view->installEventFilter(this);
    buildNavigationPanel();
    connect(m_ui->pbShowNavigation, &QPushButton::toggled, this,
            &AnalyseToolDesignWidget::showNavigation);
    connect(m_ui->enableNavigationButton, &QPushButton::toggled, this,
            &AnalyseToolDesignWidget::enableNavigation);
    connect(m_ui->saveButton, &QPushButton::clicked, this, &AnalyseToolDesignWidget::save);
    connect(m_ui->loadButton, &QPushButton::clicked, this, &AnalyseToolDesignWidget::load);
    connect(m_ui->pbDeleteFile, &QPushButton::clicked, this, &AnalyseToolDesignWidget::deleteFile);
    connect(m_ui->pbWMSApply, &QPushButton::clicked, this,
            &AnalyseToolDesignWidget::applyWMSLayers);
    setUpMap();
    buildStationList();
}

// View and map are deleted by hand because ~QWidget deletes the remaining children, the scene
// among them, only after this body has run and the members are gone. The pointers are cleared so
// that later tests on them, as in eventFilter and buttonGroupClicked, do not meet a dead object.
AnalyseToolDesignWidget::~AnalyseToolDesignWidget()
{
    // The map goes before its service provider (a child of this window).
    delete m_view;
    m_view = nullptr;
    delete m_map;
    m_map = nullptr;
}

// Gives the page its layout and the text button with id 1. It has to run before addObjectButton,
// which fetches that layout from the page and would find none.
void AnalyseToolDesignWidget::buildObjectsPage()
{
    auto *layout = new QVBoxLayout(m_ui->page);
    layout->addStretch(objectsStretch);
    auto *tool = new QWidget(m_ui->page);
    auto *grid = new QGridLayout(tool);
    auto *button = new QToolButton(tool);
    button->setCheckable(true);
    // The picture is cut down to 30 pixels but shown at an icon size of 50. QIcon does not enlarge
    // a pixmap, so the sign stays small while the button gets the same size as the object buttons.
    button->setIcon(QIcon(QPixmap(QStringLiteral(":/textpointer"))
                              .scaled(textToolIconSide, textToolIconSide)));
    button->setIconSize(QSize(objectIconSide, objectIconSide));
    grid->addWidget(button, 0, 0, Qt::AlignHCenter);
    grid->addWidget(new QLabel(tr("Text"), tool), 1, 0, Qt::AlignHCenter);
    m_buttonGroup->addButton(button, textToolId);
    layout->addWidget(tool, 1);
}

// Adds a checkable button with the picture's name below it. The id must be the key under which the
// object's name, size and icon are stored, because the id is all that buttonGroupClicked receives.
void AnalyseToolDesignWidget::addObjectButton(int id, const QString &pictureName,
                                              const QIcon &icon)
{
    auto *tool = new QWidget(m_ui->page);
    auto *grid = new QGridLayout(tool);
    auto *button = new QToolButton(tool);
    button->setCheckable(true);
    button->setIcon(icon);
    button->setIconSize(QSize(objectIconSide, objectIconSide));
    grid->addWidget(button, 0, 0, Qt::AlignHCenter);
    grid->addWidget(new QLabel(pictureName, tool), 1, 0, Qt::AlignHCenter | Qt::AlignTop);
    m_buttonGroup->addButton(button, id);
    m_ui->page->layout()->addWidget(tool);
}

void AnalyseToolDesignWidget::connectTools()
{
    connect(m_ui->pointerButton, &QPushButton::clicked, this,
            &AnalyseToolDesignWidget::pointerButtonClicked);
    connect(m_ui->linePointerButton, &QPushButton::clicked, this,
            &AnalyseToolDesignWidget::linePointerButtonClicked);
    connect(m_ui->pbDrawLine, &QPushButton::clicked, this,
            &AnalyseToolDesignWidget::drawLineButtonClicked);
    connect(m_ui->pbDrawRectangle, &QPushButton::clicked, this,
            &AnalyseToolDesignWidget::drawRectangleButtonClicked);
    // The casts give the list a single element type, as push buttons and tool buttons are mixed in
    // it.
    for (QWidget *hidden : {static_cast<QWidget *>(m_ui->linePointerButton),
                            static_cast<QWidget *>(m_ui->pbDrawRectangle),
                            static_cast<QWidget *>(m_ui->pbDrawEllipse),
                            static_cast<QWidget *>(m_ui->pbDrawCircle),
                            static_cast<QWidget *>(m_ui->pbDrawPolyLine),
                            static_cast<QWidget *>(m_ui->pbDrawPolygon),
                            static_cast<QWidget *>(m_ui->fillColorToolButton)})
        hidden->hide();

    // The icon and the menu's default entry show the same colour, but neither counts as a choice.
    // The stored action stays null until an entry is triggered, and until then a click on the
    // button itself leaves the scene as it is. Fill and text colour work alike.
    m_ui->lineColorToolButton->setMenu(
        buildColorMenu(&AnalyseToolDesignWidget::chooseLineColor, Qt::darkGray));
    m_ui->lineColorToolButton->setIcon(colorButtonIcon(QStringLiteral(":/tekenlijn"), Qt::darkGray));
    m_ui->fillColorToolButton->setMenu(
        buildColorMenu(&AnalyseToolDesignWidget::chooseFillColor, Qt::white));
    m_ui->fillColorToolButton->setIcon(colorButtonIcon(QStringLiteral(":/fillcolor"), Qt::white));
    m_ui->fontColorToolButton->setMenu(
        buildColorMenu(&AnalyseToolDesignWidget::chooseTextColor, Qt::black));
    m_ui->fontColorToolButton->setIcon(colorButtonIcon(QStringLiteral(":/textpointer"), Qt::black));
    connect(m_ui->lineColorToolButton, &QToolButton::clicked, this,
            &AnalyseToolDesignWidget::lineButtonTriggered);
    connect(m_ui->fillColorToolButton, &QToolButton::clicked, this,
            &AnalyseToolDesignWidget::fillButtonTriggered);
    connect(m_ui->fontColorToolButton, &QToolButton::clicked, this,
            &AnalyseToolDesignWidget::textButtonTriggered);

    connect(m_ui->deleteButton, &QPushButton::clicked, this, &AnalyseToolDesignWidget::deleteItem);
    m_ui->deleteButton->setShortcut(QKeySequence(tr("Delete")));
    connect(m_ui->bringToFrontButton, &QPushButton::clicked, this,
            &AnalyseToolDesignWidget::bringToFront);
    m_ui->bringToFrontButton->setShortcut(QKeySequence(tr("Ctrl+F")));
    connect(m_ui->sendToBackButton, &QPushButton::clicked, this,
            &AnalyseToolDesignWidget::sendToBack);
    // Ctrl+B is Bold; with two owners Qt fires neither.
    m_ui->sendToBackButton->setShortcut(QKeySequence(tr("Ctrl+Shift+B")));

    // Filled before the size signal is connected: the first entry added to an empty combo box
    // changes its current text, and fontSizeChanged would then reach handleFontChange while
    // m_scene is still null.
    for (int size = smallestFontSize; size <= largestFontSize; size += fontSizeStep)
        m_ui->fontSizeCombo->addItem(QString::number(size));
    m_ui->fontSizeCombo->setValidator(
        new QIntValidator(lowestTypedFontSize, highestTypedFontSize, this));
    connect(m_ui->fontCombo, &QFontComboBox::currentFontChanged, this,
            &AnalyseToolDesignWidget::currentFontChanged);
    connect(m_ui->fontSizeCombo, &QComboBox::currentTextChanged, this,
            &AnalyseToolDesignWidget::fontSizeChanged);
    m_ui->boldButton->setShortcut(QKeySequence(tr("Ctrl+B")));
    m_ui->italicButton->setShortcut(QKeySequence(tr("Ctrl+I")));
    m_ui->underlineButton->setShortcut(QKeySequence(tr("Ctrl+U")));
    // Connected to clicked and not to toggled: itemSelected sets these buttons from code, which
    // emits toggled but not clicked, so a font just read from a text is not sent back to it.
    for (QPushButton *style : {m_ui->boldButton, m_ui->italicButton, m_ui->underlineButton})
        connect(style, &QPushButton::clicked, this, &AnalyseToolDesignWidget::handleFontChange);
    connect(m_ui->pbSettings, &QPushButton::clicked, this,
            &AnalyseToolDesignWidget::advancedClicked);
}

// Fills the list that the dialog offers and the map that leads from an entry back to its station
// number. Reference 7 with the name North becomes "007 North"; the zeros make the sorted texts
// follow the numbers up to 999. Stations without a name are left out, and without a data store
// both stay empty.
void AnalyseToolDesignWidget::buildStationList()
{
    if (!m_dataStore)
        return;
    for (const StationEntry &station : m_dataStore->stations()) {
        if (station.name().isEmpty())
            continue;
        const QString text = QStringLiteral("%1 %2")
                                 .arg(station.referenceNumber(), 3, 10, QLatin1Char('0'))
                                 .arg(station.name());
        m_stationNumbers.insert(text, station.numberValue());
        m_stationList.append(text);
    }
    std::sort(m_stationList.begin(), m_stationList.end());
}

// Searches the map by value, so it visits the entries one after another. A number without an
// entry, such as that of a nameless station, gives an empty text, which the dialog takes as none
// chosen.
QString AnalyseToolDesignWidget::stationEntryText(int stationNumber) const
{
    for (auto it = m_stationNumbers.cbegin(); it != m_stationNumbers.cend(); ++it) {
        if (it.value() == stationNumber)
            return it.key();
    }
    return {};
}

int AnalyseToolDesignWidget::stationNumber(const QString &stationText) const
{
    return m_stationNumbers.value(stationText, 0);
}

// Blocks until the dialog is closed. The properties are written only after it was accepted, so a
// cancelled dialog leaves the caller's values as they were.
bool AnalyseToolDesignWidget::runObjectProperties(ObjectProperties &properties)
{
    AnalyseObjectProperties dialog(this, m_stationList, properties.stationText, properties.scale,
                                   properties.offerOwnCoordinates);
    if (Prompter::instance().exec(dialog) != QDialog::Accepted)
        return false;
    properties.stationText = dialog.stationName();
    properties.scale = dialog.scale();
    properties.ownCoordinates = dialog.ownCoordinates();
    return true;
}

// Tools

void AnalyseToolDesignWidget::checkOnlyTool(QPushButton *tool)
{
    // Only unchecks the other tools and leaves the given one alone. After a click the button has
    // already changed its own state; itemInserted and textInserted, which run without a click,
    // check the pointer button themselves.
    for (QPushButton *button : {m_ui->pointerButton, m_ui->linePointerButton, m_ui->pbDrawLine,
                                m_ui->pbDrawRectangle}) {
        if (button != tool)
            button->setChecked(false);
    }
}

void AnalyseToolDesignWidget::pointerButtonClicked(bool)
{
    m_scene->setMode(AnalyseScene::Pointer);
    checkOnlyTool(m_ui->pointerButton);
}

void AnalyseToolDesignWidget::linePointerButtonClicked(bool)
{
    m_scene->setMode(AnalyseScene::ConnectObjects);
    checkOnlyTool(m_ui->linePointerButton);
}

void AnalyseToolDesignWidget::drawLineButtonClicked(bool)
{
    m_scene->setMode(AnalyseScene::DrawLine);
    checkOnlyTool(m_ui->pbDrawLine);
}

void AnalyseToolDesignWidget::drawRectangleButtonClicked(bool)
{
    m_scene->setMode(AnalyseScene::DrawRectangle);
    checkOnlyTool(m_ui->pbDrawRectangle);
}

void AnalyseToolDesignWidget::setIconSize(QSize)
{
}

void AnalyseToolDesignWidget::advancedClicked(bool b)
{
    m_ui->toolBox->setVisible(b);
}

void AnalyseToolDesignWidget::itemInserted(AnalyseItem *item)
{
    // The item's kind is looked up as a button id; no button may have it, hence the test. Going
    // back to the pointer means that each further object needs a new click on its button.
    if (QAbstractButton *button = m_buttonGroup->button(item->kind()))
        button->setChecked(false);
    m_scene->setMode(AnalyseScene::Pointer);
    checkOnlyTool(m_ui->pointerButton);
    m_ui->pointerButton->setChecked(true);
}

void AnalyseToolDesignWidget::textInserted(QGraphicsTextItem *)
{
    if (QAbstractButton *button = m_buttonGroup->button(textToolId))
        button->setChecked(false);
    m_scene->setMode(AnalyseScene::Pointer);
    checkOnlyTool(m_ui->pointerButton);
    m_ui->pointerButton->setChecked(true);
}

// Colours

QMenu *AnalyseToolDesignWidget::buildColorMenu(ColourChoice chosen, const QColor &defaultColor)
{
    // Each entry keeps its colour as the action's data and passes the action itself to the given
    // member, so one builder serves line, fill and text. The actions are children of the window,
    // so the pointer that a choose method stores stays valid as long as the window lives.
    auto *menu = new QMenu(this);
    for (const NamedColour &entry : colourTable) {
        const QColor colour(entry.colour);
        auto *action = new QAction(tr(entry.name), this);
        action->setData(colour);
        action->setIcon(colorSwatchIcon(colour));
        connect(action, &QAction::triggered, this, [this, chosen, action] {
            (this->*chosen)(action);
        });
        menu->addAction(action);
        if (colour == defaultColor)
            menu->setDefaultAction(action);
    }
    return menu;
}

QIcon AnalyseToolDesignWidget::colorSwatchIcon(const QColor &color)
{
    // A new pixmap has undefined contents, so the fill has to cover its whole area.
    QPixmap pixmap(swatchSide, swatchSide);
    QPainter painter(&pixmap);
    painter.setPen(Qt::NoPen);
    painter.fillRect(QRect(0, 0, swatchSide, swatchSide), color);
    return QIcon(pixmap);
}

// Paints the picture above a bar in the colour. The top left 42 by 42 pixels of the picture are
// stretched to 50 by 60, and the bar starts at row 60, where the pixmap's edge cuts it to the 20
// rows left. If the picture cannot be loaded, nothing is drawn for it and just the bar shows.
QIcon AnalyseToolDesignWidget::colorButtonIcon(const QString &file, const QColor &color)
{
    QPixmap pixmap(colourButtonWidth, colourButtonHeight);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.fillRect(QRect(0, colourBarTop, colourButtonWidth, colourButtonHeight), color);
    const QPixmap picture(file);
    painter.drawPixmap(QRect(0, 0, colourButtonWidth, colourBarTop), picture,
                       QRect(0, 0, colourPictureSide, colourPictureSide));
    return QIcon(pixmap);
}

void AnalyseToolDesignWidget::chooseLineColor(QAction *action)
{
    // Stored first, because lineColorChanged reads the colour from this action for the icon and
    // the scene.
    m_lineColorAction = action;
    lineColorChanged();
}

void AnalyseToolDesignWidget::chooseFillColor(QAction *action)
{
    m_fillColorAction = action;
    fillColorChanged();
}

void AnalyseToolDesignWidget::chooseTextColor(QAction *action)
{
    m_textColorAction = action;
    textColorChanged();
}

// The colour actions name themselves by capture (chooseLineColor ...); called by name these
// slots show and apply the current choice again.
void AnalyseToolDesignWidget::lineColorChanged()
{
    if (!m_lineColorAction)
        return;
    m_ui->lineColorToolButton->setIcon(colorButtonIcon(
        QStringLiteral(":/tekenlijn"), m_lineColorAction->data().value<QColor>()));
    lineButtonTriggered();
}

void AnalyseToolDesignWidget::fillColorChanged()
{
    if (!m_fillColorAction)
        return;
    m_ui->fillColorToolButton->setIcon(colorButtonIcon(
        QStringLiteral(":/fillcolor"), m_fillColorAction->data().value<QColor>()));
    fillButtonTriggered();
}

void AnalyseToolDesignWidget::textColorChanged()
{
    if (!m_textColorAction)
        return;
    m_ui->fontColorToolButton->setIcon(colorButtonIcon(
        QStringLiteral(":/textpointer"), m_textColorAction->data().value<QColor>()));
    textButtonTriggered();
}

void AnalyseToolDesignWidget::lineButtonTriggered()
{
    if (m_lineColorAction)
        m_scene->changeLineColor(m_lineColorAction->data().value<QColor>());
}

void AnalyseToolDesignWidget::fillButtonTriggered()
{
    if (m_fillColorAction)
        m_scene->changeFillColor(m_fillColorAction->data().value<QColor>());
}

void AnalyseToolDesignWidget::textButtonTriggered()
{
    if (m_textColorAction)
        m_scene->changeTextColor(m_textColorAction->data().value<QColor>());
}

// Fonts

void AnalyseToolDesignWidget::handleFontChange()
{
    // Builds the whole font from all the controls and sends it in one go, so a change to one
    // control applies the others as well.
    QFont font = m_ui->fontCombo->currentFont();
    const int size = m_ui->fontSizeCombo->currentText().toInt();
    // An empty size box reads as 0. The font then keeps the size it came with, since setPointSize
    // needs a value above zero.
    if (size > 0)
        font.setPointSize(size);
    font.setWeight(m_ui->boldButton->isChecked() ? QFont::Bold : QFont::Normal);
    font.setItalic(m_ui->italicButton->isChecked());
    font.setUnderline(m_ui->underlineButton->isChecked());
    m_scene->changeTextFont(font);
}

void AnalyseToolDesignWidget::currentFontChanged(QFont)
{
    handleFontChange();
}

void AnalyseToolDesignWidget::fontSizeChanged(QString)
{
    handleFontChange();
}

void AnalyseToolDesignWidget::itemSelected(QGraphicsItem *item)
{
    // The type test is what makes the cast below valid. With no item, or one of another type, the
    // controls keep their last font.
    if (!item || item->type() != AnalyseTextItem::Type)
        return;
    const QFont font = static_cast<AnalyseTextItem *>(item)->font();
    // Taking the text's font over must not write a half-taken font back into the text.
    const QSignalBlocker fontBlocker(m_ui->fontCombo);
    const QSignalBlocker sizeBlocker(m_ui->fontSizeCombo);
    m_ui->fontCombo->setCurrentFont(font);
    m_ui->fontSizeCombo->setEditText(QString::number(font.pointSize()));
    // Only the exact weight Bold checks this button, whereas an oblique text shows as italic too.
    m_ui->boldButton->setChecked(font.weight() == QFont::Bold);
    m_ui->italicButton->setChecked(font.style() != QFont::StyleNormal);
    m_ui->underlineButton->setChecked(font.underline());
}

// Object buttons and editing

void AnalyseToolDesignWidget::buttonGroupClicked(int id)
{
    // Placing an object and navigating the map exclude each other. Unchecking the button emits
    // toggled only if it was checked, so the map is also told directly, provided there is one.
    m_ui->enableNavigationButton->setChecked(false);
    if (m_map)
        m_map->enableNavigation(false);
    QAbstractButton *clicked = m_buttonGroup->button(id);
    for (QAbstractButton *button : m_buttonGroup->buttons()) {
        if (button != clicked)
            button->setChecked(false);
    }
    // An id with a stored name is an object, id 1 is the text tool, and another id leaves the
    // scene's mode alone. An object without a stored size gets 50 by 50, one without a stored icon
    // takes the icon from its button.
    if (m_objectNames.contains(id)) {
        const QSize size = m_objectSizes.value(id, QSize(objectIconSide, objectIconSide));
        const QIcon icon = m_objectIcons.contains(id) ? m_objectIcons.value(id)
                           : clicked                 ? clicked->icon()
                                                     : QIcon();
        m_scene->setItemType(id);
        m_scene->setMode(AnalyseScene::PlaceObject);
        m_scene->setItemIcon(icon, size);
        m_scene->setItemPictureName(m_objectNames.value(id));
    } else if (id == textToolId) {
        m_scene->setMode(AnalyseScene::PlaceText);
    }
}

// Edits the first selected item only. The object's present station and scale are put into the
// dialog beforehand, so accepting it untouched changes neither.
void AnalyseToolDesignWidget::selectStation()
{
    const QList<QGraphicsItem *> selected = m_scene->selectedItems();
    if (selected.isEmpty())
        return;
    AnalyseItem *object = selected.first()->type() == AnalyseItem::Type
                              ? static_cast<AnalyseItem *>(selected.first())
                              : nullptr;
    int number = object ? object->stationNumber : 0;
    ObjectProperties properties;
    properties.scale = object ? object->scale : fullScale;
    if (number > 0 && m_dataStore) {
        const StationEntry &station = m_dataStore->station(QString::number(number));
        if (!station.name().isEmpty())
            properties.stationText = stationEntryText(station.numberValue());
    }
    if (!runObjectProperties(properties))
        return;
    // A text that names no station keeps the old number: an object at station 12 stays there if
    // the entry is left empty. If there is no number above 0 either way, the object remains as it
    // was, scale included.
    number = m_stationNumbers.value(properties.stationText, number);
    if (number <= 0 || !object)
        return;
    QIcon icon;
    int width = 0;
    int height = 0;
    // The cheap tests stand first because miniPictureIcon reads and parses a file. At an unchanged
    // scale the present picture is kept.
    if (properties.scale != object->scale && !object->pictureName().isEmpty()
        && miniPictureIcon(object->pictureName(), properties.scale, icon, width, height))
        object->setPicture(icon, width, height);
    object->stationNumber = number;
    object->scale = properties.scale;
}

// Removes the selection in two passes, arrows first. Each arrow is detached from the items at both
// its ends before it is deleted, or they would keep a pointer to freed memory.
void AnalyseToolDesignWidget::deleteItem()
{
    for (QGraphicsItem *item : m_scene->selectedItems()) {
        if (item->type() != Arrow::Type)
            continue;
        auto *arrow = static_cast<Arrow *>(item);
        m_scene->removeItem(arrow);
        arrow->startItem()->detachArrow(arrow);
        arrow->endItem()->detachArrow(arrow);
        delete arrow;
    }
    // The selection is asked for again, as the first list still holds the arrows just deleted. An
    // object gives up its remaining arrows before it goes, so that none is left pointing at it.
    for (QGraphicsItem *item : m_scene->selectedItems()) {
        if (item->type() == AnalyseItem::Type)
            static_cast<AnalyseItem *>(item)->deleteArrows();
        m_scene->removeItem(item);
        if (item->type() == AnalyseTextItem::Type)
            static_cast<AnalyseTextItem *>(item)->deleteLater(); // may be handling its focus
        else
            delete item;
    }
}

// Moves the first selected item just above or just below the objects it overlaps. To the front,
// neighbours at 0 and 0.3 lead to 0.1 and then 0.4; to the back, neighbours at 0 and -0.2 lead to
// -0.1 and then -0.3. The result does not depend on the order of the neighbours. With no
// overlapping object the item returns to 0.
void AnalyseToolDesignWidget::restack(bool toFront)
{
    const QList<QGraphicsItem *> selected = m_scene->selectedItems();
    if (selected.isEmpty())
        return;
    QGraphicsItem *subject = selected.first();
    qreal z = 0;
    for (const QGraphicsItem *item : subject->collidingItems()) {
        // The map, texts and lines are passed over, so only the order among objects is settled
        // here.
        if (item->type() != AnalyseItem::Type)
            continue;
        if (toFront && item->zValue() >= z)
            z = item->zValue() + stackStep;
        else if (!toFront && item->zValue() <= z)
            z = item->zValue() - stackStep;
    }
    subject->setZValue(z);
}

void AnalyseToolDesignWidget::bringToFront()
{
    restack(true);
}

void AnalyseToolDesignWidget::sendToBack()
{
    restack(false);
}

void AnalyseToolDesignWidget::keyPressEvent(QKeyEvent *event)
{
    // Handles Delete when the focus lies outside the view. Every key is accepted, so none travels
    // on to the parent window.
    if (event->key() == Qt::Key_Delete)
        deleteItem();
    event->accept();
}

bool AnalyseToolDesignWidget::eventFilter(QObject *watched, QEvent *event)
{
    // Delete removes the selection even while a text is being edited: the key never reaches
    // the text, and the delete button's shortcut does not fire a second time.
    if (watched == m_view
        && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete
        && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier) {
        // Qt asks with ShortcutOverride before it looks for a shortcut. Accepting that event makes
        // it deliver the key as a KeyPress instead, and only this second event deletes, so one key
        // stroke removes the selection once. Delete with a modifier takes the normal way.
        event->accept();
        if (event->type() == QEvent::KeyPress)
            deleteItem();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void AnalyseToolDesignWidget::closeEvent(QCloseEvent *event)
{
    // Accepting the close also ends the object's life, because the constructor sets
    // WA_DeleteOnClose.
    event->accept();
}

// Pictures

bool AnalyseToolDesignWidget::miniPictureIcon(const QString &name, int scale, QIcon &icon,
                                              int &width, int &height)
{
    // Unknown names give id 0 and end here, as do objects without a stored size. Only the local
    // cache is read, so a picture that has not arrived yet gives false. Icon, width and height are
    // written after the last test and keep the caller's values on failure.
    const int id = m_objectIds.value(name, 0);
    if (id < 1 || !m_objectSizes.contains(id) || !m_dataStore)
        return false;
    QSize size = m_objectSizes.value(id);
    const QString fileName = name + QStringLiteral(".tof");
    QByteArray data;
    if (!m_dataStore->isFileCached(fileName)
        || !m_dataStore->readCachedFile(fileName, true, data))
        return false;
    TofView view(m_registration.client(), m_dataStore, this);
    view.parseTof(data, fileName, 0, nullptr, false);
    // Declared after the view, so the group is destroyed before the view it was taken from.
    std::unique_ptr<tofGroup> group(view.groupItems(true));
    if (!group)
        return false;
    const float factor = float(scale) / fullScale;
    if (factor != 1.0f)
        group->scaleBy(factor);
    // The stored size is the one at 100 percent. At 75 percent, 50 by 50 gives 37.5 and is rounded
    // to 38 by 38; the pixmap is drawn at this size to match the scaled group.
    size = QSize(int(std::lround(size.width() * factor)), int(std::lround(size.height() * factor)));
    width = size.width();
    height = size.height();
    icon = QIcon(group->toPixmap(width, height));
    return true;
}

// Goes through the picture's lines and takes from each at most one file name, the part after the
// last equals sign. "FILE=pump.wmf" has its marker at 9 and the sign at 4, and gives "PUMP.SVG".
// Latin-1 maps each byte to one character, so no byte is lost in the conversion.
QStringList AnalyseToolDesignWidget::referencedFiles(const QByteArray &picture)
{
    QStringList files;
    const QString text = QString::fromLatin1(picture);
    for (QString line : text.split(QStringLiteral("\r\n"))) {
        int position = -1;
        // The first marker in table order that occurs decides, even if another one stands earlier
        // in the line.
        for (const char *marker : fileMarkers) {
            const QString markerText = QLatin1String(marker);
            position = markerPosition(line, markerText);
            if (position < 0)
                continue;
            // Windows metafiles are listed under their SVG name. Both endings have four
            // characters, so the position found before stays right after the replacement.
            if (markerText == QLatin1String(".WMF") || markerText == QLatin1String(".EMF"))
                line.replace(markerText, QStringLiteral(".SVG"), Qt::CaseInsensitive);
            break;
        }
        if (position < 0)
            continue;
        const int equals = line.lastIndexOf(QLatin1Char('='));
        // The marker has to lie in the value: ".BMP=1" has it at 0 with the sign at 4 and is
        // skipped. Without a sign the index is -1, the test passes and the whole line is taken as
        // the name.
        if (equals >= position)
            continue;
        const QString file = line.mid(equals + 1).toUpper();
        // A file named on several lines is listed once, at the place of its first mention.
        if (!files.contains(file, Qt::CaseInsensitive))
            files.append(file);
    }
    return files;
}
