/*
 * Edits the workstation settings in one dialog. The constructor builds and connects the widgets
 * and then calls load; showEvent loads again at each showing and notes the user and server shown,
 * so that reject can put them back. save writes the fields to the store one after another, gathers
 * the failures into messages and closes. The Cancel button, Esc and the window's close button all
 * end in reject, which drops the edits. Paths are shown with native separators when they come from
 * a folder or file choice.
 */
#include "FSetup.h"

#include "Prompter.h"
#include "ServerTools.h"
#include "Translations.h"
#include "base/WorkstationSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

QPushButton *browseButton(QWidget *parent)
{
    auto *b = new QPushButton(QStringLiteral("..."), parent);
    b->setFixedWidth(32);
    return b;
}

} // namespace

TSetup::TSetup(WorkstationSettings &settings, QWidget *parent)
    : QDialog(parent), m_settings(settings)
{
    setObjectName(QStringLiteral("Setup"));
    setWindowTitle(tr("Параметри"));

    m_pathReports = new QLineEdit(this);
    m_pathReports->setObjectName(QStringLiteral("PathReports"));
    m_browseReports = browseButton(this);
    m_pathWorkFiles = new QLineEdit(this);
    m_pathWorkFiles->setObjectName(QStringLiteral("PathWorkFiles"));
    m_browseWorkFiles = browseButton(this);
    m_autoLogin = new QCheckBox(tr("Автоматичний вхід в програму"), this);
    m_autoLogin->setObjectName(QStringLiteral("AutoLogin"));
    m_autoLogin->setLayoutDirection(Qt::RightToLeft); // text left of the box
    m_language = new QComboBox(this);
    m_language->setObjectName(QStringLiteral("Language"));
    // The visible name is only for reading; load and save go by the code kept as the item's data,
    // so the order of the languages does not matter.
    for (const QString &code : Translations::languages())
        m_language->addItem(Translations::languageName(code), code);
    m_user = new QLineEdit(this);
    m_user->setObjectName(QStringLiteral("User"));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("Password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_server = new QLineEdit(this);
    m_server->setObjectName(QStringLiteral("Server"));
    m_sslMode = new QComboBox(this);
    m_sslMode->setObjectName(QStringLiteral("SslMode"));
    // As with the languages, the item data is what is stored and compared, so the captions can be
    // translated freely.
    m_sslMode->addItem(tr("Типово (обов'язковий для віддаленого сервера)"), QString());
    m_sslMode->addItem(tr("Без шифрування"), QStringLiteral("disable"));
    m_sslMode->addItem(tr("Обов'язковий (require)"), QStringLiteral("require"));
    m_sslMode->addItem(tr("З перевіркою сертифіката (verify-full)"), QStringLiteral("verify-full"));
    m_sslRootCert = new QLineEdit(this);
    m_sslRootCert->setObjectName(QStringLiteral("SslRootCert"));
    m_browseCert = browseButton(this);
    m_save = new QPushButton(tr("Зберегти"), this);
    m_save->setDefault(true);
    m_cancel = new QPushButton(tr("Відмінити"), this);
    m_backupsKept = new QSpinBox(this);
    m_backupsKept->setObjectName(QStringLiteral("BackupsKept"));
    m_backupsKept->setRange(0, 100);
    m_backupEveryDays = new QSpinBox(this);
    m_backupEveryDays->setObjectName(QStringLiteral("BackupEveryDays"));
    m_backupEveryDays->setRange(0, 365);
    // QSpinBox shows this text in place of the number when the value is its minimum, here 0.
    m_backupEveryDays->setSpecialValueText(tr("щоразу"));
    m_serverSetup = new QPushButton(tr("Налаштувати сервер..."), this);

    auto *grid = new QGridLayout;
    int row = 0;
    // Each call uses two grid rows: the label across both columns, then the edit with its button.
    // row is captured by reference and moves on twice, so after the two calls below it is 4, the
    // row of the check box.
    const auto addPath = [&](const QString &label, QLineEdit *edit, QPushButton *button) {
        grid->addWidget(new QLabel(label, this), row++, 0, 1, 2);
        grid->addWidget(edit, row, 0);
        grid->addWidget(button, row++, 1);
    };
    addPath(tr("Путь до шаблонів"), m_pathReports, m_browseReports);
    addPath(tr("Путь до робочої папки"), m_pathWorkFiles, m_browseWorkFiles);
    grid->addWidget(m_autoLogin, row++, 0, 1, 2, Qt::AlignLeft);
    auto *languageLabel = new QLabel(tr("Мова інтерфейсу"), this);
    languageLabel->setBuddy(m_language);
    grid->addWidget(languageLabel, row++, 0, 1, 2);
    grid->addWidget(m_language, row++, 0);

    auto *login = new QGridLayout;
    const auto addField = [&](int r, const QString &label, QLineEdit *edit) {
        auto *l = new QLabel(label, this);
        l->setBuddy(edit);
        login->addWidget(l, r, 0);
        login->addWidget(edit, r, 1);
    };
    addField(0, tr("Ім'я"), m_user);
    addField(1, tr("Пароль"), m_password);
    addField(2, tr("Сервер"), m_server);
    auto *sslLabel = new QLabel(tr("Захист з'єднання (TLS)"), this);
    sslLabel->setBuddy(m_sslMode);
    login->addWidget(sslLabel, 3, 0);
    login->addWidget(m_sslMode, 3, 1);
    auto *certLabel = new QLabel(tr("Сертифікат центру (CA)"), this);
    certLabel->setBuddy(m_sslRootCert);
    auto *cert = new QHBoxLayout;
    cert->addWidget(m_sslRootCert);
    cert->addWidget(m_browseCert);
    login->addWidget(certLabel, 4, 0);
    login->addLayout(cert, 4, 1);
    // Only "verify-full" opens the certificate field for editing. In the other modes its text
    // stays, and save still stores it.
    const auto certShown = [this] {
        const bool verify = m_sslMode->currentData().toString() == QLatin1String("verify-full");
        m_sslRootCert->setEnabled(verify);
        m_browseCert->setEnabled(verify);
    };
    connect(m_sslMode, &QComboBox::currentIndexChanged, this, certShown);
    connect(m_browseCert, &QPushButton::clicked, this, [this] {
        const QString file = Prompter::current().openFileName(this, tr("Сертифікат центру (CA)"),
                                                              tr("Сертифікати (*.crt *.pem)"), QStringLiteral("crt"),
                                                              QFileInfo(m_sslRootCert->text()).absolutePath());
        // An empty answer means that no file was chosen, and the field keeps its text.
        if (!file.isEmpty())
            m_sslRootCert->setText(QDir::toNativeSeparators(file));
    });

    auto *backups = new QHBoxLayout;
    auto *backupsLabel = new QLabel(tr("Резервних копій бази даних, що зберігаються при закритті"), this);
    backupsLabel->setBuddy(m_backupsKept);
    backups->addWidget(backupsLabel);
    backups->addWidget(m_backupsKept);
    auto *everyRow = new QHBoxLayout;
    auto *everyLabel = new QLabel(tr("Робити резервну копію при закритті не частіше ніж раз на днів"), this);
    everyLabel->setBuddy(m_backupEveryDays);
    everyRow->addWidget(everyLabel);
    everyRow->addWidget(m_backupEveryDays);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_serverSetup);
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);

    auto *top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(login);
    top->addLayout(backups);
    top->addLayout(everyRow);
    top->addStretch();
    top->addLayout(buttons);
    resize(460, sizeHint().height());

    connect(m_browseReports, &QPushButton::clicked, this,
            [this] { browse(m_pathReports, tr("Путь до шаблонів")); });
    connect(m_browseWorkFiles, &QPushButton::clicked, this,
            [this] { browse(m_pathWorkFiles, tr("Путь до робочої папки")); });
    connect(m_serverSetup, &QPushButton::clicked, this, [this] {
        // The work folder comes from the store, not from the edit above, so a path typed here but
        // not yet saved is not used. The server name, on the other hand, is taken from the edit as
        // it stands, and nothing is read back from the set-up dialog into this one.
        TServerSetup setup(m_settings.workFolder(), this);
        setup.serverEdit()->setText(m_server->text());
        setup.exec();
    });
    connect(m_save, &QPushButton::clicked, this, &TSetup::save);
    connect(m_cancel, &QPushButton::clicked, this, &TSetup::cancel);

    // Comes last, as it fills widgets that all have to exist by now.
    load();
}

// Fills the fields that mirror the store. User, server and password are left alone on purpose:
// they keep their text from one showing to the next, and reject restores them separately.
void TSetup::load()
{
    m_pathWorkFiles->setText(m_settings.pathWorkFiles());
    m_pathReports->setText(m_settings.pathReports());
    // The sense is inverted: the store says whether to prompt, the box whether to log in without
    // asking. "0" ticks the box and any other value clears it; save writes "0" or "1" the same way
    // round.
    m_autoLogin->setChecked(m_settings.loginPrompt() == QLatin1String("0"));
    m_backupsKept->setValue(m_settings.backupsKept());
    m_backupEveryDays->setValue(m_settings.backupEveryDays());
    // findData gives -1 for a value that is not in the list, which would leave the box blank; qMax
    // turns that into 0, the first entry.
    m_language->setCurrentIndex(qMax(0, m_language->findData(WorkstationSettings::language())));
    m_sslMode->setCurrentIndex(qMax(0, m_sslMode->findData(m_settings.sslMode())));
    m_sslRootCert->setText(m_settings.sslRootCert());
    // Set here as well, because currentIndexChanged is not emitted when the index stays the same.
    // A fresh dialog already stands at index 0, so loading the first mode would otherwise leave
    // the certificate field enabled.
    const bool verify = m_sslMode->currentData().toString() == QLatin1String("verify-full");
    m_sslRootCert->setEnabled(verify);
    m_browseCert->setEnabled(verify);
}

// Writes each group of settings and remembers in kept whether all writes succeeded. A failure does
// not stop the later ones, so part of the settings may be stored when the error message appears.
void TSetup::save()
{
    bool kept = m_settings.setPathWorkFiles(m_pathWorkFiles->text());
    // The setter stands before "&& kept" so that it runs even after an earlier failure; the other
    // way round, the short circuit would skip every write after the first one that failed.
    kept = m_settings.setPathReports(m_pathReports->text()) && kept;
    kept = m_settings.setLoginPrompt(m_autoLogin->isChecked() ? QStringLiteral("0") : QStringLiteral("1")) && kept;
    kept = m_settings.setBackupsKept(m_backupsKept->value()) && kept;
    kept = m_settings.setBackupEveryDays(m_backupEveryDays->value()) && kept;
    const QString language = m_language->currentData().toString();
    bool languageChanged = false;
    if (language != WorkstationSettings::language()) {
        // languageChanged becomes true only if the store took the new language, so the restart
        // message below never follows a failed write.
        languageChanged = WorkstationSettings::setLanguage(language);
        kept = languageChanged && kept;
    }
    if (m_sslMode->currentData().toString() != m_settings.sslMode())
        kept = m_settings.setSslMode(m_sslMode->currentData().toString()) && kept;
    // The edit may hold native separators while the store is compared with forward slashes: on
    // Windows "C:\ca\root.crt" is turned into "C:/ca/root.crt" before the comparison, so a mere
    // difference in slashes causes no write.
    if (QDir::fromNativeSeparators(m_sslRootCert->text()) != m_settings.sslRootCert())
        kept = m_settings.setSslRootCert(QDir::fromNativeSeparators(m_sslRootCert->text().trimmed())) && kept;
    // Kept apart from kept, since a password that could not be stored gets its own message, a
    // warning rather than an error.
    bool passwordKept = true;
    // The log-in is stored only as a whole: with the user or the server empty, none of the three
    // values is written and the stored ones stay.
    if (!m_server->text().isEmpty() && !m_user->text().isEmpty()) {
        kept = m_settings.setLastUser(m_user->text()) && kept;
        kept = m_settings.setServer(m_server->text()) && kept;
        // The field shows no stored password: left empty, it keeps the one
        // stored (or the installation's) rather than storing an empty one.
        if (!m_password->text().isEmpty())
            passwordKept = m_settings.setPassword(m_password->text());
    }
    Prompter &ask = Prompter::current();
    if (!kept)
        ask.message(this, Prompter::Kind::Error,
                    tr("Параметри не збережено: файл налаштувань «%1» недоступний для запису.")
                        .arg(QDir::toNativeSeparators(WorkstationSettings::settingsFile())));
    if (!passwordKept)
        ask.message(this, Prompter::Kind::Warning,
                    tr("Пароль не збережено: на цьому комп'ютері немає сховища паролів. "
                       "Програма запитає пароль під час входу."));
    if (languageChanged)
        ask.message(this, Prompter::Kind::Information,
                    tr("Мова інтерфейсу зміниться після перезапуску програми."));
    // The dialog closes after a failed write too; the messages above are the only sign of it.
    accept();
}

void TSetup::cancel()
{
    reject();
}

// The common way out without saving. load brings back the stored values, but it does not cover the
// log-in fields, so user and server come from the copies made in showEvent. The password is
// cleared so that a typed one is not stored by a later save.
void TSetup::reject()
{
    load();
    m_user->setText(m_shownUser);
    m_server->setText(m_shownServer);
    m_password->clear();
    QDialog::reject();
}

// The settings may have changed since the dialog was built, so they are read again, and the log-in
// texts are noted as the state that reject returns to.
void TSetup::showEvent(QShowEvent *event)
{
    load();
    m_shownUser = m_user->text();
    m_shownServer = m_server->text();
    QDialog::showEvent(event);
}

void TSetup::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F1) {
        Prompter::current().showHelp(this, QStringLiteral("Setup"));
        return;
    }
    // The base class handles Enter and Esc, so the remaining keys must reach it.
    QDialog::keyPressEvent(event);
}

// Lets the user pick a folder, starting from the one in the edit, and writes it back with exactly
// one separator at the end. An empty answer changes nothing.
void TSetup::browse(QLineEdit *target, const QString &title)
{
    const QString folder = Prompter::current().folderName(this, title, QDir::fromNativeSeparators(target->text()));
    if (folder.isEmpty())
        return;
    // cleanPath drops a trailing slash except at a root, so "D:/Forms" and "D:/Forms/" both end as
    // "D:/Forms/", while "/" does not get a second slash.
    QString path = QDir::cleanPath(folder);
    if (!path.endsWith(u'/'))
        path += u'/';
    target->setText(QDir::toNativeSeparators(path));
}
