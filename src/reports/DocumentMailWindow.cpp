/*
 * Two dialogs for mailing a document: one edits the mail settings, the other shows the draft of
 * the chosen document and sends it. The sending dialog refills itself from DocumentMail::draft()
 * whenever the kind changes. On sending it checks the address, loads the settings, renders the PDF
 * and then either hands a file to the desktop's mail program or delivers through the server.
 * Settings are read from Mail::load() at that moment, so changes made in the settings dialog take
 * effect without reopening the window. A failed step shows a message and leaves the dialog open.
 */
#include "reports/DocumentMailWindow.h"

#include "app/Prompter.h"
#include "app/Session.h"
#include "base/WorkstationSettings.h"
#include "reports/DocumentMail.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {

// One list for the whole process, created on first use, so setTrusted() can be called before a
// window exists.
QList<QSslCertificate> &trusted()
{
    static QList<QSslCertificate> list;
    return list;
}

} // namespace

// ---- the settings ------------------------------------------------------------------------

TMailSettings::TMailSettings(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(tr("Налаштування електронної пошти"));
    setObjectName(QStringLiteral("TMailSettings"));
    const Mail::Settings s = Mail::load();
    m_host = new QLineEdit(s.host, this);
    m_port = new QSpinBox(this);
    m_port->setRange(1, 65535);
    m_port->setValue(s.port);
    m_security = new QComboBox(this);
    m_security->addItems({tr("без шифрування"), tr("STARTTLS"), tr("TLS (SSL)")});
    // The combo index doubles as the numeric value of Mail::Security, and saveSettings() casts it
    // back. The order of the items above must therefore follow the enumeration.
    m_security->setCurrentIndex(int(s.security));
    m_user = new QLineEdit(s.user, this);
    m_password = new QLineEdit(this);
    m_password->setEchoMode(QLineEdit::Password);
    // The stored password is never put into the field; the placeholder only tells that there is
    // one. An empty field on saving means "keep it".
    if (!s.user.isEmpty() && Mail::password(s))
        m_password->setPlaceholderText(tr("(збережено; введіть, щоб змінити)"));
    m_from = new QLineEdit(s.from, this);
    m_fromName = new QLineEdit(s.fromName, this);
    m_desktop = new QCheckBox(tr("Передавати листи поштовій програмі робочого столу"), this);
    m_desktop->setChecked(s.desktopClient);

    auto *form = new QFormLayout;
    form->addRow(tr("Сервер SMTP"), m_host);
    form->addRow(tr("Порт"), m_port);
    form->addRow(tr("Шифрування"), m_security);
    form->addRow(tr("Користувач"), m_user);
    form->addRow(tr("Пароль"), m_password);
    form->addRow(tr("Адреса відправника"), m_from);
    form->addRow(tr("Ім'я відправника"), m_fromName);
    form->addRow(m_desktop);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Save)->setText(tr("Зберегти"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Скасувати"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // Connected after the stored values are set, so opening the dialog does not touch the port.
    connect(m_security, &QComboBox::currentIndexChanged, this, [this](int i) {
        const int port = m_port->value();
        // Only a customary mail port follows the encryption: with 25 in the box, choosing STARTTLS
        // gives 587 and TLS gives 465, while a port such as 2525 stays as entered.
        if (port == 25 || port == 587 || port == 465)
            m_port->setValue(i == 2 ? 465 : i == 1 ? 587 : 25);
    });
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (saveSettings())
            accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

bool TMailSettings::saveSettings()
{
    Mail::Settings s;
    s.host = m_host->text().trimmed();
    s.port = m_port->value();
    s.security = Mail::Security(m_security->currentIndex());
    s.user = m_user->text().trimmed();
    s.from = m_from->text().trimmed();
    s.fromName = m_fromName->text().trimmed();
    s.desktopClient = m_desktop->isChecked();
    Prompter &prompter = Prompter::current();
    // The server and the sender's address are demanded only for direct delivery; the desktop's
    // mail program works from its own account.
    if (!s.desktopClient && s.host.isEmpty()) {
        prompter.message(this, Prompter::Kind::Error, tr("Вкажіть сервер SMTP."));
        return false;
    }
    if (!s.desktopClient && !Mail::validAddress(s.from)) {
        prompter.message(this, Prompter::Kind::Error,
                         tr("Поле «Адреса відправника»: \"%1\" не є адресою електронної пошти.").arg(s.from));
        return false;
    }
    // A user name implies a password on the wire, so it is accepted only together with encryption.
    if (!s.user.isEmpty() && s.security == Mail::Security::None) {
        prompter.message(this, Prompter::Kind::Error,
                         tr("Пароль не передається незашифрованим з'єднанням: оберіть STARTTLS або TLS."));
        return false;
    }
    // The password goes first: if the credential store refuses it, Mail::save() is not reached and
    // the old settings stay as they were.
    if (!m_password->text().isEmpty() && !Mail::setPassword(s, m_password->text())) {
        prompter.message(this, Prompter::Kind::Error,
                         tr("Сховище паролів робочого столу недоступне: пароль не збережено. Налаштування не змінено."));
        return false;
    }
    Mail::save(s);
    return true;
}

// ---- the sending -------------------------------------------------------------------------

TSendMail::TSendMail(Session &session, DocumentPrint::Document document, QWidget *parent)
    : QDialog(parent), m_session(session)
{
    setWindowTitle(tr("Надіслати електронною поштою"));
    setObjectName(QStringLiteral("TSendMail"));
    resize(640, 480);
    m_document = new QComboBox(this);
    for (DocumentPrint::Document d : DocumentMail::documents())
        m_document->addItem(DocumentMail::title(d), int(d));
    // findData() gives -1 for a kind that is not offered, ObjectList for one; std::max turns that
    // into the first item, the invoice.
    m_document->setCurrentIndex(std::max(0, m_document->findData(int(document))));
    m_to = new QLineEdit(this);
    m_subject = new QLineEdit(this);
    m_body = new QPlainTextEdit(this);
    m_attachment = new QLabel(this);
    m_send = new QPushButton(tr("Надіслати"), this);
    auto *settings = new QPushButton(tr("Налаштування ..."), this);
    auto *cancel = new QPushButton(tr("Скасувати"), this);
    m_send->setDefault(true);

    auto *form = new QFormLayout;
    form->addRow(tr("Документ"), m_document);
    form->addRow(tr("Кому"), m_to);
    form->addRow(tr("Тема"), m_subject);
    form->addRow(tr("Вкладення"), m_attachment);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(settings);
    buttons->addStretch(1);
    buttons->addWidget(m_send);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_body, 1);
    layout->addLayout(buttons);

    // Connected only once the combo is filled and positioned, so the draft is built once, by the
    // explicit call at the end, and not during the filling.
    connect(m_document, &QComboBox::currentIndexChanged, this, &TSendMail::showDraft);
    connect(m_send, &QPushButton::clicked, this, [this] {
        if (sendDocument())
            accept();
    });
    // The dialog's result is not needed here, as sendDocument() loads the settings again.
    connect(settings, &QPushButton::clicked, this, [this] { TMailSettings(this).exec(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    showDraft();
}

void TSendMail::setTrusted(const QList<QSslCertificate> &certificates)
{
    // Replaces the earlier list rather than adding to it. Windows already open see the change too,
    // because the list is read at sending.
    trusted() = certificates;
}

DocumentPrint::Document TSendMail::document() const
{
    // The kind comes from the item's data and not from its position, so reordering documents()
    // does no harm.
    return DocumentPrint::Document(m_document->currentData().toInt());
}

QString TSendMail::reportsFolder() const
{
    // Where the program finds its templates.
    return QString();
}

// Runs at opening and on each change of the kind. The last offered address is remembered to tell
// an untouched field from an edited one: if a@x was offered and still stands there, the new offer
// replaces it; if the clerk typed b@x, that stays; an emptied field is filled again.
void TSendMail::showDraft()
{
    const DocumentMail::Draft d = DocumentMail::draft(m_session.views(), document(), reportsFolder());
    // An address the clerk typed stays; the one offered follows the document.
    if (m_to->text().trimmed().isEmpty() || m_to->text().trimmed() == m_offeredTo)
        m_to->setText(d.to);
    m_offeredTo = d.to;
    // The subject and body get no such protection: another kind brings another letter, and edits
    // to the former one are replaced.
    m_subject->setText(d.letter.subject);
    m_body->setPlainText(d.letter.body);
    m_attachment->setText(d.error.isEmpty() ? d.attachmentName : d.error);
    m_send->setEnabled(d.error.isEmpty());
}

bool TSendMail::sendDocument()
{
    Prompter &prompter = Prompter::current();
    // Drafted again for the id, number and attachment name; the address, subject and body are
    // taken from the fields, where the clerk may have changed them.
    const DocumentMail::Draft d = DocumentMail::draft(m_session.views(), document(), reportsFolder());
    if (!d.error.isEmpty()) {
        prompter.message(this, Prompter::Kind::Error, d.error);
        return false;
    }
    Mail::Message message;
    message.to = m_to->text().trimmed();
    message.subject = m_subject->text().trimmed();
    message.body = m_body->toPlainText();
    if (!Mail::validAddress(message.to)) {
        prompter.message(this, Prompter::Kind::Error,
                         message.to.isEmpty()
                             ? tr("Вкажіть адресу одержувача (її можна зберегти у картці замовника, поле «Електронна пошта»).")
                             : tr("Поле «Кому»: \"%1\" не є адресою електронної пошти.").arg(message.to));
        return false;
    }
    Mail::Settings settings = Mail::load();
    if (!settings.desktopClient && settings.host.isEmpty()) {
        TMailSettings dialog(this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // Loaded again because the dialog may have changed the host or even switched to the
        // desktop's program, which decides the branch below.
        settings = Mail::load();
    }
    QString error;
    const QByteArray pdf = DocumentMail::renderPdf(m_session.views(), document(), reportsFolder(), &error);
    // Empty bytes are renderPdf()'s sign of failure, with the reason in error.
    if (pdf.isEmpty()) {
        prompter.message(this, Prompter::Kind::Error, error);
        return false;
    }
    message.attachments << Mail::Attachment{d.attachmentName, pdf};
    if (settings.desktopClient) {
        // The attachment as a file the mail program can take.
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + QStringLiteral("/hox2-mail");
        QDir().mkpath(folder);
        const QString file = QDir(folder).filePath(d.attachmentName);
        // Written under a temporary name first, so a failed or short write leaves an earlier
        // attachment of the same name intact.
        QFile f(file + QStringLiteral(".part"));
        if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size()) {
            prompter.message(this, Prompter::Kind::Error, tr("Не вдалося записати вкладення у файл %1.").arg(file));
            return false;
        }
        // Closing flushes the data before the rename. The old file has to be removed first, since
        // QFile::rename() does not overwrite. The file is left in place afterwards, because the
        // mail program may read it after this method has returned.
        f.close();
        QFile::remove(file);
        QFile::rename(file + QStringLiteral(".part"), file);
        if (!Mail::openInDesktopClient(message, {file})) {
            prompter.message(this, Prompter::Kind::Error, tr("Поштову програму робочого столу не знайдено."));
            return false;
        }
        // Logged at the handover: whether the clerk then really sends the letter in the mail
        // program is not known here.
        DocumentMail::logSent(m_session.views(), &m_session.audit(), document(), d, message.to);
        return true;
    }
    QString password;
    // A server without a user name needs no password, so the empty string is passed on.
    if (!settings.user.isEmpty()) {
        const auto stored = Mail::password(settings);
        if (!stored) {
            prompter.message(this, Prompter::Kind::Error,
                             tr("Пароль користувача %1 сервера пошти не збережено: введіть його в налаштуваннях пошти.")
                                 .arg(settings.user));
            return false;
        }
        password = *stored;
    }
    // Blocks input for the duration of the call, so that a second click cannot start another
    // sending should events be processed meanwhile.
    setEnabled(false);
    const Mail::Result r = DocumentMail::send(m_session.views(), &m_session.audit(), document(), d, message, settings,
                                              password, trusted());
    // Enabled again before either message, so the dialog is usable after a failure.
    setEnabled(true);
    if (!r.ok) {
        prompter.message(this, Prompter::Kind::Error, r.error);
        return false;
    }
    prompter.message(this, Prompter::Kind::Information, tr("Документ надіслано на адресу %1.").arg(message.to));
    return true;
}
