// Building the main window, its wiring and its destruction.
#include "mainwindow.h"

#include "activelabel.h"
#include "compare/comparisonview.h"
#include "gotodialog.h"
#include "oglwidget.h"
#include "paramdialog.h"
#include "yuvreader.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The buttons are placed by fixed rectangles, not by a layout, so Geometry counts from the
// parent's top-left corner. Refusing the focus keeps a clicked button from taking Space, which
// keyPressEvent needs for play and stop.
QPushButton *MakeButton(QWidget *Parent, const char *Name, const QRect &Geometry, const char *IconPath)
{
    auto *Button = new QPushButton(Parent);
    Button->setObjectName(QString::fromLatin1(Name));
    Button->setGeometry(Geometry);
    QIcon Icon;
    Icon.addFile(QString::fromLatin1(IconPath), QSize(), QIcon::Normal, QIcon::On);
    Button->setIcon(Icon);
    Button->setFocusPolicy(Qt::NoFocus);
    return Button;
}

// The box is made without its text, which BuildWidgets sets once both rows exist.
QCheckBox *MakeCheckBox(QWidget *Parent, const char *Name, const QRect &Geometry)
{
    auto *Box = new QCheckBox(Parent);
    Box->setObjectName(QString::fromLatin1(Name));
    Box->setGeometry(Geometry);
    Box->setFocusPolicy(Qt::NoFocus);
    return Box;
}

} // namespace

// The context is the fixed string "MainWindow"; tr() would look the text up under the class's own
// name, TMainWindow, and miss translations filed under this one.
QString TMainWindow::Text(const char *Source)
{
    return QCoreApplication::translate("MainWindow", Source);
}

TMainWindow::TMainWindow(QWidget *parent)
    : QMainWindow(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("MainWindow"));
    resize(710, 600);
    QIcon WindowIcon;
    WindowIcon.addFile(QStringLiteral(":/Img/A.ico"), QSize(), QIcon::Normal, QIcon::Off);
    setWindowIcon(WindowIcon);

    QRect Frame = frameGeometry();
    // Centred in the part of the screen that task bars and panels leave free.
    Frame.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    move(Frame.topLeft());

    // The widgets come first and the wiring last: BuildCommandMenu uses Screen, and ConnectAll
    // uses Screen, Reader, PlayTimer and the buttons, so each must exist by then.
    BuildWidgets();
    setAcceptDrops(true);

    PlayTimer = new QTimer(parent);
    // Ticks on the interval: the default coarse timer moves each by up to 5 % (33 ms ran as
    // 32); the precise one falls due an interval after the last due time, so a tick late by
    // less than an interval delays none of the later ones.
    PlayTimer->setTimerType(Qt::PreciseTimer);
    // Made without a parent, so the destructor has to delete it.
    Reader = new TYUVReader;
    ParamDialog = new TParamDialog(this);
    GotoDialog = new TGotoDialog(this);
    // Not owned by the window: the store stays open until the process ends.
    Settings = new QSettings(QSettings::NativeFormat, QSettings::UserScope,
                             QStringLiteral("Ostrel"), QStringLiteral("OstrelYUVPlayer"));
    BuildReadout();
    BuildComparison();
    BuildCommandMenu();

    ConnectAll();
}

// The reader's filter reads the comparison, which outlives it.
TMainWindow::~TMainWindow()
{
    // Screen goes first, since its sample source calls Reader. Deleting Reader in the body puts it
    // ahead of the members, so Comparison still exists while it goes. Qt takes a deleted child off
    // its parent's list, so centralwidget does not delete Screen a second time.
    delete Screen;
    delete Reader;
}

// The view lies on top and takes the spare height. The grid beneath it holds the check boxes in
// row 0, the slider in row 1 and the transport buttons in row 3. The rows are given by number, so
// the order of building them does not decide where they appear.
void TMainWindow::BuildWidgets()
{
    centralwidget = new QWidget(this);
    centralwidget->setObjectName(QStringLiteral("centralwidget"));
    centralwidget->setFocusPolicy(Qt::NoFocus);
    verticalLayout = new QVBoxLayout(centralwidget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(2);

    Screen = new TOGLWidget(centralwidget);
    Screen->setObjectName(QStringLiteral("Screen"));
    Screen->setMinimumHeight(380);
    Screen->setFocusPolicy(Qt::NoFocus);
    QSizePolicy ScreenPolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    ScreenPolicy.setHorizontalStretch(1);
    ScreenPolicy.setVerticalStretch(0);
    ScreenPolicy.setHeightForWidth(false);
    Screen->setSizePolicy(ScreenPolicy);
    verticalLayout->addWidget(Screen);

    gridLayout = new QGridLayout();
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setSizeConstraint(QLayout::SetDefaultConstraint);
    gridLayout->setVerticalSpacing(1);

    // Both calls add their row to gridLayout and parent it to centralwidget, so those two must
    // already exist.
    BuildButtonRow();
    BuildCheckBoxRow();

    horizontalSlider = new QSlider(centralwidget);
    horizontalSlider->setObjectName(QStringLiteral("horizontalSlider"));
    QSizePolicy SliderPolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    SliderPolicy.setHorizontalStretch(0);
    SliderPolicy.setVerticalStretch(0);
    SliderPolicy.setHeightForWidth(false);
    horizontalSlider->setSizePolicy(SliderPolicy);
    // The widest fixed row ends with the Help button at 650 + 30 = 680, and the slider grows no
    // wider than that.
    horizontalSlider->setMaximumSize(680, QWIDGETSIZE_MAX);
    horizontalSlider->setFocusPolicy(Qt::NoFocus);
    horizontalSlider->setOrientation(Qt::Horizontal);
    gridLayout->addWidget(horizontalSlider, 1, 0, 1, 1);

    verticalLayout->addLayout(gridLayout);
    setCentralWidget(centralwidget);

    // The texts are set after both rows are built, because the check boxes and the label are made
    // there.
    setWindowTitle(Text("Ostrel YUV Player"));
    ActualSizeCheckBox->setText(Text("Actual size"));
    YCheckBox->setText(Text("Y"));
    UCheckBox->setText(Text("U"));
    VCheckBox->setText(Text("V"));
    FrameNumLabel->setText(Text("0/0"));
    SettingsButton->setText(QString());
    SaveToBMPButton->setText(QString());
    HelpButton->setText(QString());
}

// The calls are not in screen order; the x values are. From the left they give Open, Play, Stop,
// Prev, Next, Start and End, with gaps of 6 or 7 pixels (Play ends at 98 + 92 = 190, Stop begins
// at 196). Widening one means moving those to its right by hand.
void TMainWindow::BuildButtonRow()
{
    ButtonsWidget = new QWidget(centralwidget);
    ButtonsWidget->setObjectName(QStringLiteral("ButtonsWidget"));
    ButtonsWidget->setMinimumSize(0, 30);
    ButtonsWidget->setFocusPolicy(Qt::NoFocus);
    EndButton = MakeButton(ButtonsWidget, "EndButton", QRect(586, 0, 92, 30), ":/Img/MediaEnd.png");
    PrevButton = MakeButton(ButtonsWidget, "PrevButton", QRect(294, 0, 91, 30), ":/Img/MediaPrev.png");
    StartButton = MakeButton(ButtonsWidget, "StartButton", QRect(489, 0, 91, 30), ":/Img/MediaStart.png");
    PlayButton = MakeButton(ButtonsWidget, "PlayButton", QRect(98, 0, 92, 30), ":/Img/MediaPlay.png");
    NextButton = MakeButton(ButtonsWidget, "NextButton", QRect(391, 0, 92, 30), ":/Img/MediaNext.png");
    StopButton = MakeButton(ButtonsWidget, "StopButton", QRect(196, 0, 92, 30), ":/Img/MediaStop.png");
    OpenButton = MakeButton(ButtonsWidget, "OpenButton", QRect(0, 0, 91, 30), ":/Img/MediaOpen.png");
    gridLayout->addWidget(ButtonsWidget, 3, 0, 1, 1);
}

void TMainWindow::BuildCheckBoxRow()
{
    CheckBoxWidget = new QWidget(centralwidget);
    CheckBoxWidget->setObjectName(QStringLiteral("CheckBoxWidget"));
    // Wide enough for the last button, whose right edge is at 680.
    CheckBoxWidget->setMinimumSize(690, 32);
    CheckBoxWidget->setFocusPolicy(Qt::NoFocus);
    ActualSizeCheckBox = MakeCheckBox(CheckBoxWidget, "ActualSizeCheckBox", QRect(0, 0, 100, 30));
    YCheckBox = MakeCheckBox(CheckBoxWidget, "YCheckBox", QRect(450, 4, 40, 26));
    UCheckBox = MakeCheckBox(CheckBoxWidget, "UCheckBox", QRect(490, 4, 40, 26));
    VCheckBox = MakeCheckBox(CheckBoxWidget, "VCheckBox", QRect(530, 4, 40, 26));

    // A TActiveLabel, not a plain QLabel, because a click on the frame number is wired to a slot
    // in ConnectAll.
    FrameNumLabel = new TActiveLabel(CheckBoxWidget);
    FrameNumLabel->setObjectName(QStringLiteral("FrameNumLabel"));
    FrameNumLabel->setGeometry(QRect(245, 0, 100, 30));
    FrameNumLabel->setFocusPolicy(Qt::NoFocus);
    FrameNumLabel->setFrameShape(QFrame::NoFrame);
    FrameNumLabel->setAlignment(Qt::AlignCenter);

    SettingsButton = MakeButton(CheckBoxWidget, "SettingsButton", QRect(580, 0, 30, 32), ":/Img/Tools.png");
    SaveToBMPButton = MakeButton(CheckBoxWidget, "SaveToBMPButton", QRect(615, 0, 30, 32), ":/Img/SaveBmp.png");
    HelpButton = MakeButton(CheckBoxWidget, "HelpButton", QRect(650, 0, 30, 32), ":/Img/Help.png");
    gridLayout->addWidget(CheckBoxWidget, 0, 0, 1, 1);
}

// The receivers of one signal run in the order connected here; the transport state and
// the slider/frame-source loop depend on that order.
void TMainWindow::ConnectAll()
{
    // The reader converts into the view's own picture. This is set before any signal is connected,
    // so no frame is announced to the view without it.
    Reader->ConvertInto(Screen->Picture());
    connect(Reader, &TYUVReader::NewFrameReady, Screen, &TOGLWidget::DrawFrame);
    // These two connections form a loop that QSlider ends, as it emits valueChanged only when the
    // value changes. Frame 5 moves the slider to 5 and so calls GotoPos(5); should that announce
    // frame 5 again, the slider already stands there and stays silent.
    connect(Reader, &TYUVReader::NewFrameNumber, horizontalSlider, &QSlider::setValue);
    connect(horizontalSlider, &QSlider::valueChanged, Reader, &TYUVReader::GotoPos);
    connect(Reader, &TYUVReader::NewPictureParams, Screen, &TOGLWidget::SetPicParams);
    connect(Reader, &TYUVReader::NewPictureParams, this, &TMainWindow::NewPictureParams_SLOT);
    connect(Reader, &TYUVReader::NewFrameNumber, this, &TMainWindow::UpdateFrameNumLabel_SLOT);
    connect(Reader, &TYUVReader::ErrorOccured, this, &TMainWindow::ErrorOccured_SLOT);
    connect(Reader, &TYUVReader::ShowWarning, this, &TMainWindow::ShowWarning_SLOT);
    connect(YCheckBox, &QCheckBox::stateChanged, Reader, &TYUVReader::SetYEnable);
    connect(UCheckBox, &QCheckBox::stateChanged, Reader, &TYUVReader::SetUEnable);
    connect(VCheckBox, &QCheckBox::stateChanged, Reader, &TYUVReader::SetVEnable);
    connect(ActualSizeCheckBox, &QCheckBox::stateChanged, this, &TMainWindow::ActualSizeCheckBoxChecked_SLOT);
    connect(ActualSizeCheckBox, &QCheckBox::stateChanged, Screen, &TOGLWidget::SetActualSize);
    connect(Screen, &TOGLWidget::ZoomChanged, this, &TMainWindow::ViewZoomed);
    // The function reads Reader through this at each call, so Screen must not outlive Reader.
    Screen->SetSampleSource([this](int x, int y) { return Reader->SamplesAt(x, y); });
    connect(Screen, &TOGLWidget::PointerOver, this, &TMainWindow::PointerOverPicture);
    // Connected after DrawFrame above, so the view has been given the new frame before the readout
    // is refreshed.
    connect(Reader, &TYUVReader::NewFrameReady, this, &TMainWindow::RefreshReadout);
    connect(NextButton, &QPushButton::clicked, Reader, &TYUVReader::Next);
    connect(PrevButton, &QPushButton::clicked, Reader, &TYUVReader::Previous);
    connect(StartButton, &QPushButton::clicked, Reader, &TYUVReader::Start);
    connect(EndButton, &QPushButton::clicked, Reader, &TYUVReader::End);
    // The stop slot and the timer come before the open slot. A dialog runs its own event loop, in
    // which a running timer would go on stepping frames.
    connect(OpenButton, &QPushButton::clicked, this, &TMainWindow::StopButtonClicked_SLOT);
    connect(OpenButton, &QPushButton::clicked, PlayTimer, &QTimer::stop);
    connect(OpenButton, &QPushButton::clicked, this, &TMainWindow::OpenButtonClicked_SLOT);
    connect(PlayButton, &QPushButton::clicked, this, &TMainWindow::PlayButtonClicked_SLOT);
    connect(StopButton, &QPushButton::clicked, this, &TMainWindow::StopButtonClicked_SLOT);
    // The empty qOverload picks start() without an argument, which keeps the interval the timer
    // already has.
    connect(PlayButton, &QPushButton::clicked, PlayTimer, qOverload<>(&QTimer::start));
    connect(StopButton, &QPushButton::clicked, PlayTimer, &QTimer::stop);
    // The timer is stopped directly as well as through the button, because click() does nothing on
    // a disabled button. Stopping it twice does no harm.
    connect(Reader, &TYUVReader::EndOfFileReached, PlayTimer, &QTimer::stop);
    connect(Reader, &TYUVReader::EndOfFileReached, StopButton, &QPushButton::click);
    connect(PlayTimer, &QTimer::timeout, Reader, &TYUVReader::Next);
    // The same order as for OpenButton: playback is stopped before the settings slot runs.
    connect(SettingsButton, &QPushButton::clicked, this, &TMainWindow::StopButtonClicked_SLOT);
    connect(SettingsButton, &QPushButton::clicked, PlayTimer, &QTimer::stop);
    connect(SettingsButton, &QPushButton::clicked, this, &TMainWindow::SettingsButtonClicked_SLOT);
    connect(SaveToBMPButton, &QPushButton::clicked, this, &TMainWindow::SaveToBMPButtonClicked_SLOT);
    connect(HelpButton, &QPushButton::clicked, this, &TMainWindow::HelpButtonClicked_SLOT);
    connect(FrameNumLabel, &TActiveLabel::Clicked, this, &TMainWindow::FrameNumberClicked_SLOT);
    // Connected last, so on a signal shared with the connections above these receivers run after
    // them.
    ConnectLive();
    ConnectComparison();
    QMetaObject::connectSlotsByName(this);
}
