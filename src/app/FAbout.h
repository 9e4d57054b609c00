#pragma once
// The splash window of the start: a picture with the loading gauge and a
// one-line label; it checks the workstation, keeps the start-up log
// "hox.log" and shows every loading step until the main window runs.

#include <QFile>
#include <QPixmap>
#include <QWidget>

class QLabel;
class QProgressBar;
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
