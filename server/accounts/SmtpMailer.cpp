/*
 * Sends mails to an SMTP relay through libcurl. send() renders the mail on the calling thread and
 * queues a job for a single worker, which runs deliver(); there curl pulls the rendered bytes
 * through readChunk(). The true from send() thus means queued, not accepted by the relay. flush()
 * and the destructor block until the queue is empty.
 */
#include "SmtpMailer.h"

#include "AccountsLog.h"

#include <curl/curl.h>

#include <cstring>

namespace {

// Holds a reference, so the rendered mail must outlive the transfer.
struct Upload {
    const QByteArray& data;
    qsizetype offset = 0;
};

// curl calls this until it returns 0, which ends the mail. With 100000 bytes and room for 65536,
// the calls return 65536, 34464 and then 0.
size_t readChunk(char* buffer, size_t size, size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    const qsizetype room = qsizetype(size * count);
    const qsizetype left = upload->data.size() - upload->offset;
    const qsizetype n = qMin(room, left);
    std::memcpy(buffer, upload->data.constData() + upload->offset, size_t(n));
    upload->offset += n;
    return size_t(n);
}

QString domainOf(const QString& address)
{
    return address.section(QLatin1Char('@'), -1);
}

QByteArray envelopeAddress(const QString& address)
{
    return "<" + address.toUtf8() + ">";
}

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

} // namespace

SmtpMailer::SmtpMailer(MailSettings settings, Clock clock)
    : settings_(std::move(settings)), clock_(std::move(clock))
{
    // A function-local static, so curl's global setup runs once however many mailers exist, and
    // before this one can queue a job.
    static CurlGlobal once;
    pool_.setMaxThreadCount(1);  // one relay connection at a time, in order
}

SmtpMailer::~SmtpMailer()
{
    pool_.waitForDone();
}

// Handed to the relay's queue: what the relay does with it later is logged.
bool SmtpMailer::send(const MailMessage& message)
{
    const QByteArray rendered = message.render(settings_.fromAddress, clock_());
    // The job captures copies and no member, so it shares no state with the calling thread.
    const MailSettings settings = settings_;
    const QString to = message.to;
    pool_.start([settings, to, rendered] {
        if (!deliver(settings, to, rendered))
            qCWarning(accountsLog) << "SMTP delivery failed for a recipient at" << domainOf(to);
    });
    return true;
}

void SmtpMailer::flush()
{
    pool_.waitForDone();
}

bool SmtpMailer::deliver(const MailSettings& settings, const QString& to, const QByteArray& rendered)
{
    CURL* curl = curl_easy_init();
    if (!curl) return false;
    Upload upload{rendered};
    const QByteArray url = settings.smtpUrl.toUtf8();
    const QByteArray from = envelopeAddress(settings.fromAddress);
    const QByteArray rcpt = envelopeAddress(to);
    const QByteArray user = settings.smtpUser.toUtf8();
    const QByteArray password = settings.smtpPassword.toUtf8();
    const QByteArray caFile = settings.smtpCaFile.toUtf8();
    curl_slist* recipients = curl_slist_append(nullptr, rcpt.constData());

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // A URL with any other scheme makes the transfer fail.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    // With smtpRequireTls the transfer fails if TLS cannot be had; without it, curl tries TLS and
    // may go on unencrypted.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, settings.smtpRequireTls ? long(CURLUSESSL_ALL) : long(CURLUSESSL_TRY));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes curl check that the certificate names the host it connected to.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, caFile.constData());
    if (!user.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readChunk);
    curl_easy_setopt(curl, CURLOPT_READDATA, &upload);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(settings.smtpTimeoutSeconds));
    // Keeps curl from using signals for its timeouts, which would not suit a process with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);

    const CURLcode result = curl_easy_perform(curl);
    if (result != CURLE_OK)
        qCWarning(accountsLog) << "SMTP:" << curl_easy_strerror(result);
    // curl does not copy the recipient list, so it is freed only after the transfer.
    curl_slist_free_all(recipients);
    curl_easy_cleanup(curl);
    return result == CURLE_OK;
}
