#include "FAbout.h"

#include "Prompter.h"
#include "SystemInfo.h"
#include "WorkstationSettings.h"

#include <QDateTime>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>
#include <QStringEncoder>
#include <QVBoxLayout>

const QString TAbout::EditionLabel = QStringLiteral("LT");

TAbout::TAbout(const QString &workFolder, QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_workFolder(workFolder)
{
    setObjectName(QStringLiteral("About"));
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
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TAbout::~TAbout() = default;

void TAbout::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_picture.isNull()) {
        p.drawPixmap(rect(), m_picture);
        return;
    }
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(24, 72, 120));
    g.setColorAt(1, QColor(8, 32, 64));
    p.fillRect(rect(), g);
    p.setPen(Qt::white);
    QFont title = font();
    title.setPointSize(16);
    title.setBold(true);
    p.setFont(title);
    p.drawText(rect().adjusted(20, 40, -20, -150), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("Облік фінансового забезпечення"));
    QFont small = font();
    small.setPointSize(10);
    p.setFont(small);
    p.drawText(rect().adjusted(20, 110, -20, -120), Qt::AlignHCenter | Qt::AlignTop,
               QStringLiteral("Версія %1 %2").arg(WorkstationSettings::ProgramVersion, EditionLabel));
}

bool TAbout::runChecks(const QString &supportAddress)
{
    bool failed = false;
    Prompter &ask = Prompter::current();
    const QString accessLayer = SystemInfo::accessLayerVersion();
    if (accessLayer.isEmpty()) {
        ask.message(this, Prompter::Kind::Error,
                    QStringLiteral("Увага, модуль BDE не установлено, без якого\nпрограма не буде працювати !\n"
                                   "Зверніться до розробника ")
                        + supportAddress);
        failed = true;
    }
    const QString path = QDir::toNativeSeparators(m_workFolder);
    if (path.size() > 100) {
        ask.message(this, Prompter::Kind::Warning,
                    QStringLiteral("Увага, довжина шляху до робочої папки більш ніж 100 символів\n"
                                   "Пропоную Вам скорегувати найменування папок або перенести робочу папку в іншу папку !"));
        failed = true;
    }
    const QString lower = path.toLower();
    for (QChar c : {u'і', u'ї', u'є', u'\''}) {
        if (lower.contains(c)) {
            ask.message(this, Prompter::Kind::Warning,
                        QStringLiteral("Увага, найменування папки(ів) має недопустимі символі\n"
                                       "Пропоную Вам скорегувати найменування папок або перенести робочу папку в іншу папку !"));
            failed = true;
            break;
        }
    }

    openLog();
    const QLocale locale = QLocale::system();
    const QDateTime now = QDateTime::currentDateTime();
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->size() : QSize();
    writeLog(QStringLiteral("!Учёт финансового обеспечения %1 %2").arg(WorkstationSettings::ProgramVersion, EditionLabel));
    writeLog(locale.toString(now.date(), QLocale::ShortFormat) + u' ' + locale.toString(now.time(), QLocale::LongFormat));
    writeLog(SystemInfo::osLine());
    writeLog(QStringLiteral("Экран %1х%2").arg(screen.width()).arg(screen.height()));
    writeLog(QStringLiteral("Компьютер ") + SystemInfo::computerName());
    writeLog(QStringLiteral("BDE ") + accessLayer);
    writeLog(QStringLiteral("Путь ") + path);
    writeLog(QStringLiteral(" "));

    const QString picture = QDir(m_workFolder).filePath(QStringLiteral("Hox2.Bmp"));
    if (QFile::exists(picture))
        m_picture.load(picture);
    update();
    return !failed;
}

void TAbout::openLog()
{
    m_log.setFileName(QDir(m_workFolder).filePath(QStringLiteral("hox.log")));
    if (!m_log.open(QIODevice::WriteOnly | QIODevice::Append))
        return; // a start without its log still goes on
}

void TAbout::writeLog(const QString &line)
{
    if (!m_log.isOpen())
        return;
    // The log is written in the office's old code page, as it always was.
    QStringEncoder cp1251("windows-1251");
    m_log.write(cp1251.isValid() ? QByteArray(cp1251(line)) : line.toUtf8());
    m_log.write("\r\n");
    m_log.flush();
}

void TAbout::ReportLoadingStep(const QString &text)
{
    QString step = text;
    if (step.startsWith(QLatin1String("dbo.")))
        step.remove(0, 4);
    writeLog(step);
    m_label->setText(step.contains(u' ') ? step : QStringLiteral("Открытие таблицы ") + step);
    m_gauge->setValue(std::min(m_gauge->value() + 1, GaugeSteps));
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
