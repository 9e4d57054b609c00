#pragma once
// The splash window of the start: a picture with the loading gauge and a
// one-line label; it checks the workstation, keeps the start-up log
// "hox.log" and shows every loading step until the main window runs. And
// the information window "О программе" over the same picture.

#include <QDialog>
#include <QFile>
#include <QPixmap>
#include <QWidget>

class QLabel;
class QProgressBar;
class QToolButton;
struct Deployment;
class WorkstationSettings;

class TAbout : public QWidget {
    Q_OBJECT
public:
    static constexpr int GaugeSteps = 65;
    static const QString EditionLabel; // "LT"

    explicit TAbout(const QString &workFolder, QWidget *parent = nullptr);
    ~TAbout() override;

    // The workstation checks, the start-up log and the splash picture; false
    // when a check failed (its box was shown).
    bool runChecks(const QString &supportAddress);
    // One loading step: written to the log, shown on the label, the gauge
    // one step further.
    void ReportLoadingStep(const QString &text);

    QString labelText() const;
    int gaugeValue() const;
    bool logOpen() const { return m_log.isOpen(); }
    const QString &workFolder() const { return m_workFolder; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void openLog();
    void writeLog(const QString &line);

    QString m_workFolder;
    QPixmap m_picture;
    QLabel *m_label;
    QProgressBar *m_gauge;
    QFile m_log;
};

// "О программе": a borderless window with the splash picture, the program's
// version and links to the vendor's web page and support address; a click
// on the picture, its close button or Esc closes it.
class TAboutInfo : public QDialog {
    Q_OBJECT
public:
    TAboutInfo(const QString &workFolder, const Deployment &deployment, QWidget *parent = nullptr);

    // The window of a main window: created on first use (as its child),
    // then shown modally.
    static void showFor(QWidget *mainWindow, const QString &workFolder, const Deployment &deployment);

    QLabel *webLink() const { return m_web; }
    QLabel *mailLink() const { return m_mail; }
    QToolButton *closeButton() const { return m_close; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPixmap m_picture;
    QLabel *m_web;
    QLabel *m_mail;
    QToolButton *m_close;
};
