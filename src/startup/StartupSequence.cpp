/*
 * Runs the program's start-up steps and fills the process-wide ContextoTrabajo from the folders,
 * the settings file and the host's taxpayer tables. Folders and settings come first because every
 * later step reads CarpetaAplicacion or the database password. run() then checks the single
 * instance, the password, the database and the command line, reads the host data, and sets the
 * help file and the separators. runForBatch skips the instance and command-line checks and the
 * help file. Each failing step shows its message and records its reason through stopWith, which
 * returns false so that the && chains stop at the first failure.
 */
#include "startup/StartupSequence.h"

#include "platform/DataFolder.h"
#include "platform/Messages.h"
#include "startup/ContextoTrabajo.h"
#include "startup/SingleInstance.h"
#include "startup/StartupRules.h"
#include "storage/ApplicationDatabase.h"
#include "storage/HostReader.h"

#include <QDir>

#include <utility>

namespace {

// An empty folder stays empty instead of becoming "/"; "C:/Prog" becomes "C:/Prog/".
QString withTrailingSlash(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

// The start of the notice shown when a host read finds nothing; the command line or the dashed
// CUIT follows it.
const QString NotLocated = QStringLiteral("Imposible localizar los datos del contribuyente ");

}  // namespace

// An empty creator is replaced with ApplicationDatabase::ensureCreated, so tests can pass their
// own and the program can pass nothing.
StartupSequence::StartupSequence(ContextoTrabajo& context, Messages& messages, DatabaseCreator createDatabase)
    : m_context(context),
      m_messages(messages),
      m_createDatabase(createDatabase ? std::move(createDatabase)
                                      : DatabaseCreator(&ApplicationDatabase::ensureCreated)) {}

bool StartupSequence::run(const Environment& environment, SingleInstance& instance) {
    setFolders(environment.programFolder, environment.temporaryFolder);
    loadSettings();
    // Short-circuit order matters: the lock is taken before anything is created, and the database
    // exists before the command line is looked at.
    if (!checkSingleInstance(instance) || !checkPassword() || !createDatabaseIfMissing() ||
        !checkCommandLine(environment.commandLine))
        return false;
    // CarpetaHost must be set before the host reads, because every HostReader is opened on it.
    setHostFolder();
    // The raw command line goes to the host reads: setCuit parses it and LeoContribuyente searches
    // with it.
    if (!readHostData(environment.commandLine))
        return false;
    setHelpFile();
    setSeparators(environment.locale);
    return true;
}

bool StartupSequence::runForBatch(const QString& programFolder, const QString& cuitText, bool withDatabase,
                                  const QLocale& locale) {
    setFolders(programFolder, QDir::tempPath());
    loadSettings();
    // Without a database request and without a CUIT, the password is not checked and no database
    // is created.
    if ((withDatabase || !cuitText.isEmpty()) && (!checkPassword() || !createDatabaseIfMissing()))
        return false;
    setHostFolder();
    // Host data is read only when a CUIT text is given; with an empty text, CuitInformante and the
    // taxpayer fields keep their previous values.
    if (!cuitText.isEmpty() && !readHostData(cuitText))
        return false;
    setSeparators(locale);
    return true;
}

void StartupSequence::setFolders(const QString& programFolder, const QString& temporaryFolder) {
    // cleanPath turns native separators into '/' and removes redundant ones before the trailing
    // slash is added.
    m_context.CarpetaAplicacion = withTrailingSlash(QDir::cleanPath(programFolder));
    m_context.CarpetaTemporal = withTrailingSlash(QDir::fromNativeSeparators(temporaryFolder.trimmed()));
}

void StartupSequence::loadSettings() {
    // Loaded before any check, because checkPassword and createDatabaseIfMissing both read
    // databasePassword.
    m_settings = Settings::load(m_context.CarpetaAplicacion);
    m_messages.setHelpDesk(m_settings.helpDeskEmail, m_settings.helpDeskTelephone);
}

bool StartupSequence::checkSingleInstance(SingleInstance& instance) {
    // acquire returns true when this object already holds the lock, so a repeated run passes this
    // check.
    if (instance.acquire(m_context.CarpetaAplicacion))
        return true;
    m_messages.MuestroError(
        QStringLiteral("Solicitud de Reintegro Ley 48217 - Ganancias ya está en ejecución"));
    return stopWith(Stop::AlreadyRunning);
}

bool StartupSequence::checkPassword() {
    // Only an empty password stops the start-up; its value is not checked here.
    if (!m_settings.databasePassword.isEmpty())
        return true;
    m_messages.MuestroError(
        QStringLiteral(
            "El archivo de configuración %1 de la carpeta %2 no indica la contraseña de las bases de "
            "datos. El sistema no puede continuar.")
            .arg(QString::fromLatin1(Settings::FileName),
                 QDir::toNativeSeparators(m_context.CarpetaAplicacion)));
    return stopWith(Stop::MissingPassword);
}

bool StartupSequence::createDatabaseIfMissing() {
    // The creator's failure text is appended to the message so the user sees why creation failed.
    const Outcome<> created = m_createDatabase(m_context.CarpetaAplicacion, m_settings.databasePassword);
    if (created.ok())
        return true;
    m_messages.MuestroError(QStringLiteral("No se pudo crear la base de datos %1 en la carpeta %2.\n%3")
                                .arg(QString::fromLatin1(ApplicationDatabase::FileName),
                                     QDir::toNativeSeparators(m_context.CarpetaAplicacion),
                                     created.message()));
    return stopWith(Stop::DatabaseNotCreated);
}

bool StartupSequence::checkCommandLine(const QString& commandLine) {
    // A command line of blanks only counts as missing; the process was then not started from the
    // host module.
    if (!commandLine.trimmed().isEmpty())
        return true;
    m_messages.show(Messages::Icon::Critical, QStringLiteral("ERROR !!!"),
                    QStringLiteral("El ingreso al sistema se debe realizar por medio del módulo Tessel."));
    return stopWith(Stop::NoCommandLine);
}

void StartupSequence::setHostFolder() {
    m_context.CarpetaHost = withTrailingSlash(DataFolder::hostFolderOf(m_context.CarpetaAplicacion));
}

bool StartupSequence::readHostData(const QString& commandLine) {
    // Each read after the first needs the NroContrib that LeoContribuyente stores, so the order is
    // fixed and the first failure ends the chain.
    return setCuit(commandLine) && LeoContribuyente(commandLine) && LeoDomicilio() && LeoActividad();
}

bool StartupSequence::setCuit(const QString& commandLine) {
    const QString cuit = CuitDeComando(commandLine);
    // CuitDeComando returns a single blank when the text is not all digits; otherwise
    // "20123456786" is stored as the number 20123456786.
    if (cuit != QStringLiteral(" ")) {
        m_context.CuitInformante = cuit.toDouble();
        return true;
    }
    m_messages.MuestroError(
        QStringLiteral("El módulo Tessel no indicó una CUIT válida para el ingreso al sistema: \"%1\".")
            .arg(commandLine));
    return stopWith(Stop::CuitNotNumeric);
}

bool StartupSequence::LeoContribuyente(const QString& commandLine) {
    // The month is reset before the read so that a taxpayer without a numeric closing month gets
    // "01", not the month of an earlier run.
    m_context.MesCierre = QStringLiteral("01");
    const auto found =
        HostReader(m_context.CarpetaHost, m_settings.databasePassword).findTaxpayer(commandLine);
    // A failed outcome means the host database could not be read. A successful but empty result
    // means no taxpayer matched, which is reported with the raw command line.
    if (!found.ok())
        return hostUnavailable(found.message());
    if (!found.value())
        return notLocated(Stop::TaxpayerNotFound, commandLine);
    const HostReader::Taxpayer& taxpayer = *found.value();
    m_context.ApynInformante = taxpayer.descrip;
    m_context.NroContrib = taxpayer.ncontrib;
    const QString month = closingMonthOf(taxpayer.mesCierreEjCom);
    if (!month.isEmpty())
        m_context.MesCierre = month;
    return true;
}

bool StartupSequence::LeoDomicilio() {
    const auto found =
        HostReader(m_context.CarpetaHost, m_settings.databasePassword).findDomicile(m_context.NroContrib);
    if (!found.ok())
        return hostUnavailable(found.message());
    // Here the notice shows the dashed CUIT, while a taxpayer who is not found is shown by the
    // command line.
    if (!found.value())
        return notLocated(Stop::DomicileNotFound, dashedCuit(m_context.CuitInformante));
    m_context.DomicilioFiscal = joinedDomicile(*found.value());
    return true;
}

bool StartupSequence::LeoActividad() {
    const Outcome<bool> found =
        HostReader(m_context.CarpetaHost, m_settings.databasePassword).hasActivity(m_context.NroContrib);
    if (!found.ok())
        return hostUnavailable(found.message());
    // An activity lookup that finds nothing stops the start-up just as a missing taxpayer or
    // domicile does.
    if (!found.value())
        return notLocated(Stop::ActivityNotFound, dashedCuit(m_context.CuitInformante));
    return true;
}

void StartupSequence::setHelpFile() {
    m_context.helpFile = m_context.CarpetaAplicacion + QStringLiteral("LEY48217Gan.Hlp");
}

void StartupSequence::setSeparators(const QLocale& locale) {
    const Separators separadores = separatorsOf(locale);
    m_context.SeparadorDecimal = separadores.decimal;
    m_context.SeparadorMiles = separadores.thousands;
}

bool StartupSequence::stopWith(Stop why) {
    // Keeps the last reason and always returns false, so the callers can end with return
    // stopWith(...).
    m_stop = why;
    return false;
}

bool StartupSequence::hostUnavailable(const QString& why) {
    m_messages.MuestroError(
        QStringLiteral(
            "No se pueden leer los datos del contribuyente en la base de datos del módulo Tessel.\n%1")
            .arg(why));
    return stopWith(Stop::HostUnavailable);
}

bool StartupSequence::notLocated(Stop why, const QString& shown) {
    // Shown with no icon and an empty title, unlike the error boxes used by the other stops.
    m_messages.show(Messages::Icon::None, QString(), NotLocated + shown);
    return stopWith(why);
}
