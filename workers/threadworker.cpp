/*
 * Implements the worker's background jobs: the start-up login check, the two data workers and the
 * handlers they pick by the form's "p" value. Each handler posts one HTTP request, checks the
 * answer with ApiResult, then updates the settings store and the front end through FrontEnd calls
 * and properties. Follow-up requests go through chain(), which reuses this worker and thread
 * synchronously, so one launched action may send several requests in a row. Job bodies run under
 * guarded(), so an exception ends that step with one debug line and the caller goes on.
 */
#include "workers/threadworker.h"

#include "api/apiresult.h"
#include "api/http.h"
#include "core/frontend.h"
#include "core/logging.h"
#include "core/propertiesmanager.h"
#include "core/settingsstore.h"
#include "workers/workerpacing.h"

#include <QJsonDocument>
#include <QThread>
#include <atomic>
#include <cmath>
#include <new>
#include <stdexcept>

namespace {

// Process-wide and atomic: every post() reads it at that moment, so a change affects the next
// request of all workers.
std::atomic<int> requestTimeoutMs{HTTP::DefaultTimeoutMs};

// Sent as "type" with every push-token registration.
constexpr char DeviceType[] = "desktop";

QString key(const char *name)
{
    return QString::fromLatin1(name);
}

QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Identifiers and tokens should be JSON strings; a whole number is taken as its
// decimal text, so a numeric token never turns into "0" and loses the session.
QString answerText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double d = value.toDouble();
        // 2^53 bounds the whole numbers a double holds exactly and keeps the cast to qint64 in
        // range. Examples: 42 gives "42", while 42.5 and 1e20 give ""; booleans, null and objects
        // also give "".
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9007199254740992.0)
            return QString::number(qint64(d));
    }
    return QString();
}

QString member(const QJsonObject &answer, const char *name)
{
    return answerText(answer.value(QLatin1String(name)));
}

bool statusIs(const QJsonObject &answer, const char *status)
{
    // Only a string status matches; a numeric 403 reads as an empty string and never equals "403".
    return answer.value(QLatin1String("status")).toString() == QLatin1String(status);
}

} // namespace

ThreadWorker::ThreadWorker(QObject *parent)
    : QObject(parent), m_appName(QStringLiteral("Korrivanto"))
{}

bool ThreadWorker::pause(int ms)
{
    // Data workers and the login check have no pacing, so this is a plain sleep that nothing can
    // wake, and it always reports true.
    if (!m_pacing) {
        QThread::msleep(ulong(ms));
        return true;
    }
    return m_pacing->pause(ms);
}

bool ThreadWorker::stopRequested() const
{
    // stopPermanentWorkers() calls both the pacing's stop() and requestInterruption(); either
    // condition is enough here.
    return (m_pacing && m_pacing->stopping()) ||
           QThread::currentThread()->isInterruptionRequested();
}

void ThreadWorker::setRequestTimeout(int ms)
{
    requestTimeoutMs = ms;
}

int ThreadWorker::requestTimeout()
{
    return requestTimeoutMs;
}

bool ThreadWorker::guarded(const std::function<void()> &body)
{
    // The handlers run from specific to general, since std::runtime_error and std::bad_alloc both
    // derive from std::exception; catch (...) takes anything else thrown.
    try {
        body();
        return true;
    } catch (const std::runtime_error &e) {
        qCDebug(lcWorkers).noquote().nospace() << "Runtime error: " << e.what();
    } catch (const std::bad_alloc &e) {
        qCDebug(lcWorkers).noquote().nospace() << "Bad alloc: " << e.what();
    } catch (const std::exception &e) {
        qCDebug(lcWorkers).noquote().nospace() << "Error occurred: " << e.what();
    } catch (...) {
        qCDebug(lcWorkers) << "Unknown failure occurred. Possible memory corruption";
    }
    return false;
}

QObject *ThreadWorker::mainData() const
{
    // Null when no properties manager was set; the front-end calls then receive null.
    return m_properties ? m_properties->mainData() : nullptr;
}

QObject *ThreadWorker::mainWindow() const
{
    return m_properties ? m_properties->mainWindow() : nullptr;
}

QJsonObject ThreadWorker::post(const QVariantMap &form) const
{
    // A new HTTP object per request, using the timeout current at this moment; request() returns
    // the answer object directly, so the worker waits for it here.
    HTTP http(requestTimeoutMs);
    return http.request(form);
}

bool ThreadWorker::checkAPIResult(QJsonObject json)
{
    return ApiResult::check(json, mainData(), mainWindow());
}

QJsonObject ThreadWorker::ObjectFromString(QString in)
{
    return ApiResult::objectFromString(in);
}

void ThreadWorker::startRadioIfWanted(const QJsonObject &answer)
{
    // The radio starts only when the answer's radioStatus reads "1" and the RadioOn setting, "on"
    // when unset, is "on".
    if (member(answer, "radioStatus") == QLatin1String("1") &&
        SettingsStore::value(SettingsKey::RadioOn, QStringLiteral("on")) == QLatin1String("on"))
        FrontEnd::call(mainData(), Fn::initRadio);
}

void ThreadWorker::chain(const QVariantMap &form)
{
    // Overwrites m_datas, so after a chain the worker holds the chained form. dataOneWorker(false)
    // runs it on this thread at once, under its own guard and without emitting finished(), so the
    // caller's later steps still run and the thread ends only with the outer job.
    m_datas = form;
    dataOneWorker(false);
}

// ---- start-up login check --------------------------------------------------

void ThreadWorker::checkLogin()
{
    guarded([this] {
        FrontEnd::call(mainWindow(), Fn::showLoader);
        // An empty token is stored in the front end and registered below in place of a push token.
        const QString token;
        FrontEnd::setProperty(mainWindow(), Prop::tokenNotification, token);

        const QString driverId = SettingsStore::value(SettingsKey::DriverId);
        const QString userId = SettingsStore::value(SettingsKey::UserId);
        // Shows the login page and hides the loaders; both branches use it on any rejected answer.
        const auto loginFailed = [this] {
            FrontEnd::setProperty(mainWindow(), Prop::startPage, QStringLiteral("Login"));
            FrontEnd::setProperty(mainWindow(), Prop::currentPage, QStringLiteral("Login"));
            FrontEnd::call(mainData(), Fn::hideLoaders);
        };

        // A stored driver id wins over a user id; with neither stored, only the loader call and
        // the token reset happen.
        if (!driverId.isEmpty()) {
            const QJsonObject answer =
                post({{key("p"), QStringLiteral("get_dashboard")}, {key("driver_id"), driverId}});
            if (!checkAPIResult(answer)) {
                loginFailed();
                return;
            }
            FrontEnd::call(mainData(), Fn::setConnected, {true});
            FrontEnd::setProperty(mainData(), Prop::driver_id, driverId);
            FrontEnd::setProperty(mainData(), Prop::user_id, QString());
            FrontEnd::setProperty(mainData(), Prop::group,
                                  SettingsStore::value(SettingsKey::Group));
            FrontEnd::call(mainData(), Fn::setDriverInfo, {compact(answer)});
            FrontEnd::setProperty(mainWindow(), Prop::startPage, QStringLiteral("Login"));
            FrontEnd::setProperty(mainWindow(), Prop::currentPage, QStringLiteral("Dashboard"));
            FrontEnd::call(mainData(), Fn::hideLoaders);
            startRadioIfWanted(answer);
            // Registers the empty token for this desktop device; the chained request completes
            // before finished() below.
            chain({{key("p"), QStringLiteral("set_token_driver")},
                   {key("driver_id"), SettingsStore::value(SettingsKey::DriverId)},
                   {key("token"), token},
                   {key("type"), key(DeviceType)}});
        } else if (!userId.isEmpty()) {
            const QJsonObject answer =
                post({{key("p"), QStringLiteral("user")}, {key("isuser"), 1}, {key("id"), userId}});
            if (!checkAPIResult(answer)) {
                loginFailed();
                return;
            }
            FrontEnd::call(mainData(), Fn::setConnected, {true});
            FrontEnd::setProperty(mainData(), Prop::driver_id, QString());
            FrontEnd::setProperty(mainData(), Prop::user_id, userId);
            FrontEnd::setProperty(mainData(), Prop::group, QString());
            FrontEnd::call(mainData(), Fn::setUserInfo, {compact(answer)});
            FrontEnd::setProperty(mainWindow(), Prop::startPage, QStringLiteral("Login"));
            FrontEnd::setProperty(mainWindow(), Prop::currentPage, QStringLiteral("Client/Map"));
            FrontEnd::call(mainData(), Fn::hideLoaders);
            chain({{key("p"), QStringLiteral("set_token_user")},
                   {key("user_id"), SettingsStore::value(SettingsKey::UserId)},
                   {key("token"), token},
                   {key("isuser"), 1},
                   {key("type"), key(DeviceType)}});
        }
    });
    // Emitted even when the body threw, so the thread always ends.
    emit finished();
}

// ---- data workers -----------------------------------------------------------

void ThreadWorker::dataOneWorker()
{
    // launch() connects these argument-less slots, which emit finished() to end the thread;
    // chain() uses the bool overloads with false.
    dataOneWorker(true);
}

void ThreadWorker::dataTwoWorker()
{
    dataTwoWorker(true);
}

void ThreadWorker::dataOneWorker(bool emiting)
{
    guarded([this] {
        qCDebug(lcWorkers) << "dataOneWorker launch";
        runDataOne(m_datas.toMap());
    });
    if (emiting)
        emit finished();
}

void ThreadWorker::dataTwoWorker(bool emiting)
{
    guarded([this] {
        qCDebug(lcWorkers) << "dataTwoWorker launch";
        QVariantMap form = m_datas.toMap();
        if (!form.contains(key("p")))
            form.insert(key("p"), QString());
        // "getresults" is skipped: nothing is sent, yet finished() is still emitted.
        if (form.value(key("p")).toString() == QLatin1String("getresults"))
            return;
        runGeneric(form);
    });
    if (emiting)
        emit finished();
}

// Taken by value so a missing "p" can be added as an empty name; the empty name and every unlisted
// name take the generic path.
void ThreadWorker::runDataOne(QVariantMap form)
{
    if (!form.contains(key("p")))
        form.insert(key("p"), QString());
    const QString p = form.value(key("p")).toString();
    if (p == QLatin1String("get_dashboard"))
        runDashboard(form);
    else if (p == QLatin1String("user"))
        runCustomerRecord(form);
    else if (p == QLatin1String("login_driver"))
        runDriverLogin(form);
    else if (p == QLatin1String("login_user"))
        runCustomerLogin(form);
    else if (p == QLatin1String("register"))
        runRegister(form);
    else
        runGeneric(form);
}

void ThreadWorker::runGeneric(const QVariantMap &form)
{
    const QJsonObject answer = post(form);
    // On rejection the loaders are hidden, reloading is unlocked and the front end's error handler
    // runs; no fill function is called.
    if (!checkAPIResult(answer)) {
        FrontEnd::call(mainData(), Fn::hideLoaders);
        FrontEnd::call(mainData(), Fn::unlockReload, {QString()});
        FrontEnd::call(mainData(), Fn::errorHandler);
        return;
    }
    if (form.contains(key("fill"))) {
        const QByteArray fill = form.value(key("fill")).toString().toUtf8();
        // "fill" names a front-end function on mainData that receives the answer as compact JSON:
        // a fill of "f" ends in a call to f with the answer text.
        FrontEnd::call(mainData(), fill.constData(), {compact(answer)});
    }
    // Any value of "dontshowloader", even an empty one, keeps the loaders shown.
    if (!form.contains(key("dontshowloader")))
        FrontEnd::call(mainData(), Fn::hideLoaders);
}

// A failed dashboard or customer record logs out unless the form says not to
// check; a refused session ("403") always does.
static bool mustLogOut(bool checked, const QVariantMap &form, const QJsonObject &answer)
{
    // Trace: a checked answer with status "200" gives false; an unchecked one gives true unless
    // "no_verif" is in the form; status "403" gives true in every case.
    return (!checked && !form.contains(QStringLiteral("no_verif"))) || statusIs(answer, "403");
}

void ThreadWorker::runDashboard(const QVariantMap &form)
{
    const QJsonObject answer = post(form);
    if (mustLogOut(checkAPIResult(answer), form, answer)) {
        FrontEnd::call(mainData(), Fn::logout);
        FrontEnd::call(mainData(), Fn::hideLoaders);
        return;
    }
    // Checked again, so an answer let through by no_verif but still rejected never reaches
    // setDriverInfo.
    if (checkAPIResult(answer))
        FrontEnd::call(mainData(), Fn::setDriverInfo, {compact(answer)});
    if (form.contains(key("hideLoader"))) {
        FrontEnd::setProperty(mainWindow(), Prop::startPage, QStringLiteral("Login"));
        FrontEnd::call(
            mainWindow(), Fn::changePage,
            {QStringLiteral("Dashboard"), QStringLiteral("false"), QStringLiteral("undefined")});
        startRadioIfWanted(answer);
        FrontEnd::call(mainData(), Fn::hideLoaders);
    }
}

void ThreadWorker::runCustomerRecord(const QVariantMap &form)
{
    const QJsonObject answer = post(form);
    if (mustLogOut(checkAPIResult(answer), form, answer)) {
        FrontEnd::call(mainData(), Fn::logout);
        FrontEnd::call(mainData(), Fn::hideLoaders);
        return;
    }
    // Unlike the dashboard, the customer record is passed on even when no_verif let it through
    // without passing the check.
    FrontEnd::call(mainData(), Fn::setUserInfo, {compact(answer)});
    if (form.contains(key("hideLoader"))) {
        FrontEnd::setProperty(mainWindow(), Prop::startPage, QStringLiteral("Login"));
        FrontEnd::call(
            mainWindow(), Fn::changePage,
            {QStringLiteral("Client/Map"), QStringLiteral("false"), QStringLiteral("undefined")});
        FrontEnd::call(mainData(), Fn::hideLoaders);
    }
}

void ThreadWorker::runDriverLogin(const QVariantMap &form)
{
    FrontEnd::call(mainWindow(), Fn::showLoader);
    const QJsonObject answer = post(form);
    if (!checkAPIResult(answer)) {
        // "201": the credentials belong to a customer account.
        if (statusIs(answer, "201")) {
            // Retries the same phone and password as a customer login, synchronously, through
            // runCustomerLogin.
            chain({{key("p"), QStringLiteral("login_user")},
                   {key("isuser"), QStringLiteral("1")},
                   {key("phone"), form.value(key("phone"))},
                   {key("password"), form.value(key("password"))}});
        } else {
            FrontEnd::call(mainData(), Fn::hideLoaders);
        }
        return;
    }
    // Read through member(), so a numeric id from the server keeps its digits.
    const QString driverId = member(answer, "user_id");
    const QString group = member(answer, "group");
    // UserId is cleared so the stored account is only this driver.
    SettingsStore::setValues({{key(SettingsKey::Token), member(answer, "token")},
                              {key(SettingsKey::DriverId), driverId},
                              {key(SettingsKey::UserId), QString()},
                              {key(SettingsKey::Group), group}});
    FrontEnd::setProperty(mainData(), Prop::driver_id, driverId);
    FrontEnd::setProperty(mainData(), Prop::user_id, QString());
    FrontEnd::setProperty(mainData(), Prop::group, group);
    FrontEnd::call(mainData(), Fn::setConnected, {true});

    // hideLoader makes the chained dashboard switch to the Dashboard page and hide the loaders
    // once it succeeds.
    chain({{key("p"), QStringLiteral("get_dashboard")},
           {key("driver_id"), driverId},
           {key("hideLoader"), QStringLiteral("1")}});

    // The desktop has no push service: the token registered is a placeholder.
    const QString pushToken = QStringLiteral("-1");
    FrontEnd::setProperty(mainWindow(), Prop::tokenNotification, pushToken);
    // The driver id is read back from the settings written above.
    chain({{key("p"), QStringLiteral("set_token_driver")},
           {key("driver_id"), SettingsStore::value(SettingsKey::DriverId)},
           {key("token"), pushToken},
           {key("type"), key(DeviceType)}});
}

void ThreadWorker::runCustomerLogin(const QVariantMap &form)
{
    const QJsonObject answer = post(form);
    if (!checkAPIResult(answer)) {
        FrontEnd::call(mainData(), Fn::hideLoaders);
        return;
    }
    const QString userId = member(answer, "user_id");
    // DriverId must be cleared: checkLogin tries a stored driver id before the user id, so a stale
    // one would sign the customer in as that driver.
    SettingsStore::setValues({{key(SettingsKey::Token), member(answer, "token")},
                              {key(SettingsKey::UserId), userId},
                              {key(SettingsKey::DriverId), QString()},
                              {key(SettingsKey::Group), QString()}});
    FrontEnd::setProperty(mainData(), Prop::user_id, userId);
    FrontEnd::setProperty(mainData(), Prop::driver_id, QString());
    FrontEnd::setProperty(mainData(), Prop::group, QString());
    FrontEnd::call(mainData(), Fn::setConnected, {true});

    // The chained customer record carries hideLoader, so it opens Client/Map.
    chain({{key("p"), QStringLiteral("user")},
           {key("isuser"), QStringLiteral("1")},
           {key("id"), SettingsStore::value(SettingsKey::UserId)},
           {key("hideLoader"), QStringLiteral("1")}});

    const QString pushToken = QStringLiteral("-1");
    FrontEnd::setProperty(mainWindow(), Prop::tokenNotification, pushToken);
    chain({{key("p"), QStringLiteral("set_token_user")},
           {key("user_id"), SettingsStore::value(SettingsKey::UserId)},
           {key("token"), pushToken},
           {key("isuser"), 1},
           {key("type"), key(DeviceType)}});
}

void ThreadWorker::runRegister(const QVariantMap &form)
{
    FrontEnd::call(mainWindow(), Fn::showLoader);
    const QJsonObject answer = post(form);
    if (!checkAPIResult(answer)) {
        FrontEnd::call(mainData(), Fn::errorRegister);
        FrontEnd::call(mainData(), Fn::hideLoaders);
        return;
    }
    // Only the token is stored here; no driver or user id is written.
    SettingsStore::setValue(key(SettingsKey::Token), member(answer, "token"));
    FrontEnd::call(mainData(), Fn::setConnected, {true});
    FrontEnd::call(mainData(), Fn::validRegister);
    // No "p" of its own: it takes the generic path under the empty name.
    chain({{key("type"), QStringLiteral("userinfo")}});
    // Runs after the chained request has finished, since chain() is synchronous.
    FrontEnd::call(mainData(), Fn::hideLoaders);
}
