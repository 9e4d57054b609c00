/*
 * Draws the start-up splash and the information window, which share one picture routine and one
 * size. The splash is driven from outside: runChecks() looks at the workstation, opens the log and
 * loads the picture, then ReportLoadingStep() moves label, gauge and log forward together. Steps
 * reported before runChecks() would miss the log, because it is opened there. The information
 * window loads its picture on construction and is kept as a child of the main window between
 * showings.
 */
#include "FAbout.h"

#include "base/Folders.h"

#include "Prompter.h"
#include "SystemInfo.h"
#include "base/WorkstationSettings.h"

#include "base/Deployment.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QStringEncoder>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

const QString TAbout::EditionLabel = QStringLiteral("LT");

TAbout::TAbout(const QString &workFolder, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_workFolder(workFolder)
{
    setObjectName(QStringLiteral("About"));
    // paintPicture() places its text by fixed offsets that suit this size; TAboutInfo uses the
    // same one.
    setFixedSize(480, 300);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("LoadingLabel"));
    m_label->setStyleSheet(QStringLiteral("color: white;"));
    m_gauge = new QProgressBar(this);
    m_gauge->setObjectName(QStringLiteral("Gauge"));
    m_gauge->setRange(0, GaugeSteps);
    m_gauge->setValue(0);
    m_gauge->setTextVisible(false);
    m_gauge->setFixedHeight(10);
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(m_label);
    layout->addWidget(m_gauge);
    // Moves the top left corner so that the window's middle falls on the middle of the area left
    // free by panels.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TAbout::~TAbout() = default;

namespace {

// The picture of the splash and information windows: "Hox2.Bmp" of the
// working folder, or the program's name and version on a gradient.
void paintPicture(QWidget *w, const QPixmap &picture)
{
    QPainter p(w);
    const QRect rect = w->rect();
    // The bitmap is stretched to the whole window, whatever its proportions.
    if (!picture.isNull()) {
        p.drawPixmap(rect, picture);
        return;
    }
    QLinearGradient g(0, 0, 0, rect.height());
    g.setColorAt(0, QColor(24, 72, 120));
    g.setColorAt(1, QColor(8, 32, 64));
    p.fillRect(rect, g);
    p.setPen(Qt::white);
    QFont title = w->font();
    title.setPointSize(16);
    title.setBold(true);
    p.setFont(title);
    // In a window of 480 by 300 the title gets 440 by 110 pixels starting at y 40, and the version
    // below gets 440 by 70 starting at y 110. A title that wraps beyond 70 pixels would reach the
    // version line.
    p.drawText(rect.adjusted(20, 40, -20, -150), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               QCoreApplication::translate("FAbout", "Облік фінансового забезпечення"));
    QFont small = w->font();
    small.setPointSize(10);
    p.setFont(small);
    p.drawText(rect.adjusted(20, 110, -20, -120), Qt::AlignHCenter | Qt::AlignTop,
               QCoreApplication::translate("FAbout", "Версія %1 %2").arg(WorkstationSettings::ProgramVersion, TAbout::EditionLabel));
}

// The working folder's bitmap wins over the one in the installation folder. When neither exists or
// loading fails the pixmap stays null, which makes paintPicture() draw the gradient.
QPixmap loadPicture(const QString &workFolder)
{
    QPixmap picture;
    QString path = QDir(workFolder).filePath(QStringLiteral("Hox2.Bmp"));
    if (!QFile::exists(path))
        path = QDir(Folders::installation()).filePath(QStringLiteral("Hox2.Bmp"));
    if (QFile::exists(path))
        picture.load(path);
    return picture;
}

} // namespace

void TAbout::paintEvent(QPaintEvent *)
{
    paintPicture(this, m_picture);
}

// The missing access layer alone makes the result false; remarks about the path are just logged.
// The checks go on after that failure, so the log is written for a failed start too.
bool TAbout::runChecks(const QString &supportAddress)
{
    bool failed = false;
    Prompter &ask = Prompter::current();
    const QString accessLayer = SystemInfo::accessLayerVersion();
    if (accessLayer.isEmpty()) {
        ask.message(this, Prompter::Kind::Error,
                    tr("Увага, модуль BDE не установлено, без якого\nпрограма не буде працювати !\n"
                                   "Зверніться до розробника ")
                        + supportAddress);
        failed = true;
    }
    // The old program's warnings about the working folder's path (its length,
    // the letters і, ї, є and the apostrophe) go to the start-up log: nothing
    // here is troubled by them, and the desktop's own folders have them.
    const QString path = QDir::toNativeSeparators(m_workFolder);
    QStringList notes;
    // A path of exactly 100 characters passes, one of 101 gets the note.
    if (path.size() > 100)
        notes << tr("Увага, довжина шляху до робочої папки більш ніж 100 символів\n"
                    "Пропоную Вам скорегувати найменування папок або перенести робочу папку в іншу папку !");
    const QString lower = path.toLower();
    // Searching the lower-case copy catches capital letters as well. The loop stops at the first
    // hit, so a path with several of these characters gets one note.
    for (QChar c : {u'і', u'ї', u'є', u'\''}) {
        if (lower.contains(c)) {
            notes << tr("Увага, найменування папки(ів) має недопустимі символі\n"
                        "Пропоную Вам скорегувати найменування папок або перенести робочу папку в іншу папку !");
            break;
        }
    }

    // Has to come before the first writeLog(), which drops lines while the file is closed.
    openLog();
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    // Without a screen the size is the invalid QSize, logged as -1 by -1.
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize();
    writeLog(QStringLiteral("!Учёт финансового обеспечения %1 %2").arg(WorkstationSettings::ProgramVersion, EditionLabel));
    writeLog(locale.toString(now.date(), QLocale::ShortFormat) + u' ' + locale.toString(now.time(), QLocale::LongFormat));
    writeLog(SystemInfo::osLine());
    writeLog(QStringLiteral("Экран %1х%2").arg(screen.width()).arg(screen.height()));
    writeLog(QStringLiteral("Компьютер ") + SystemInfo::computerName());
    writeLog(QStringLiteral("BDE ") + accessLayer);
    writeLog(QStringLiteral("Путь ") + path);
    // The notes contain line breaks; replacing them keeps each note on one log line.
    for (const QString &note : std::as_const(notes))
        writeLog(QString(note).replace(u'\n', u' '));
    writeLog(QStringLiteral(" "));

    // Until this point the splash paints the gradient, also behind the error box above; update()
    // asks for a repaint with the loaded picture.
    m_picture = loadPicture(m_workFolder);
    update();
    return !failed;
}

void TAbout::openLog()
{
    // Opened for appending, so earlier starts stay in the file. It remains open as a member for
    // the loading steps that follow.
    m_log.setFileName(QDir(m_workFolder).filePath(QStringLiteral("hox.log")));
    if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append))
        return; // a start without its log still goes on
}

// Does nothing when the log could not be opened, so callers need no check of their own.
void TAbout::writeLog(const QString &line)
{
    if (!m_log.isOpen())
        return;
    // The log is written in the office's old code page, as it always was.
    QStringEncoder cp1251("windows-1251");
    // A Qt build without this code page gives an invalid encoder; the line is then written as
    // UTF-8 and not lost.
    m_log.write(cp1251.isValid() ? QByteArray(cp1251(line)) : line.toUtf8());
    m_log.write("\r\n");
    // Flushed line by line, so the last step reached is in the file even if the program dies
    // during loading.
    m_log.flush();
}

// A step without a space is taken for a table name: "dbo.Score" is logged as "Score" and shown
// with the words for opening a table before it. Text containing a space is shown as it came.
void TAbout::ReportLoadingStep(const QString &text)
{
    QString step = text;
    if (step.startsWith(QLatin1String("dbo.")))
        step.remove(0, 4);
    writeLog(step);
    m_label->setText(step.contains(u' ') ? step : tr("Открытие таблицы ") + step);
    // Steps beyond GaugeSteps leave the gauge full.
    m_gauge->setValue(std::min(m_gauge->value() + 1, GaugeSteps));
    // repaint() draws at once; update() would wait for the event loop, which may not run while
    // tables are loading.
    m_label->repaint();
    m_gauge->repaint();
}

QString TAbout::labelText() const
{
    return m_label->text();
}

int TAbout::gaugeValue() const
{
    return m_gauge->value();
}

// ---- "О программе" ----------------------------------------------------------------

TAboutInfo::TAboutInfo(const QString &workFolder, const Deployment &deployment, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_picture(loadPicture(workFolder))
{
    setObjectName(QStringLiteral("TAboutInfo"));
    setWindowTitle(tr("О программе"));
    setModal(true);
    setFixedSize(480, 300);

    m_close = new QToolButton(this);
    m_close->setObjectName(QStringLiteral("CloseButton"));
    m_close->setText(QStringLiteral("✕"));
    m_close->setToolTip(tr("Закрити"));
    m_close->setAutoRaise(true);
    m_close->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    m_close->setCursor(Qt::PointingHandCursor);
    // The button closes through reject(), the same way as Esc and a click on the picture.
    connect(m_close, &QToolButton::clicked, this, &QDialog::reject);

    // Links open the browser or the mail program.
    const auto link = [this](const QString &name, const QString &url, const QString &text) {
        auto *label = new QLabel(this);
        label->setObjectName(name);
        label->setTextFormat(Qt::RichText);
        label->setTextInteractionFlags(Qt::TextBrowserInteraction);
        label->setOpenExternalLinks(true);
        label->setAlignment(Qt::AlignCenter);
        // With no address configured the label stays empty but keeps its place in the layout.
        // Escaping keeps quotes and ampersands in the settings from breaking the markup.
        if (!url.isEmpty())
            label->setText(QStringLiteral("<a style=\"color: #ffffc0;\" href=\"%1\">%2</a>")
                               .arg(url.toHtmlEscaped(), text.toHtmlEscaped()));
        return label;
    };
    const QString web = deployment.webAddress.trimmed();
    const QString mail = deployment.supportEmail.trimmed();
    QString webUrl = web;
    if (!web.isEmpty() && !web.contains(QLatin1String("://")))
        webUrl = QStringLiteral("http://") + web;
    m_web = link(QStringLiteral("WebLink"), webUrl, web);
    // An empty address is passed on as empty, otherwise a link of a bare "mailto:" would result.
    m_mail = link(QStringLiteral("MailLink"), mail.isEmpty() ? QString() : QStringLiteral("mailto:") + mail, mail);

    auto *top = new QHBoxLayout;
    top->addStretch(1);
    top->addWidget(m_close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addStretch(1);
    layout->addWidget(m_web);
    layout->addWidget(m_mail);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TAboutInfo::showFor(QWidget *mainWindow, const QString &workFolder, const Deployment &deployment)
{
    // Closing merely hides the dialog, so the child from an earlier call is found and shown again.
    // It keeps the picture and links it was built with; the folder and deployment given later are
    // not used.
    auto *about = mainWindow ? mainWindow->findChild<TAboutInfo *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!about)
        about = new TAboutInfo(workFolder, deployment, mainWindow);
    about->exec();
}

void TAboutInfo::paintEvent(QPaintEvent *)
{
    paintPicture(this, m_picture);
}

void TAboutInfo::mouseReleaseEvent(QMouseEvent *event)
{
    // A click on the picture (not on a link) closes the window.
    if (event->button() == Qt::LeftButton)
        reject();
    else
        QDialog::mouseReleaseEvent(event);
}
