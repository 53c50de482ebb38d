#include "tools/koret_cli/cli_commands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>

#include "app/core/settings/printer_settings.h"
#include "app/core/settings/settings_store.h"
#include "app/core/windows/organizer_print_views.h"
#include "interop/exchange/export_command.h"
#include "interop/exchange/import_command.h"
#include "model/category_color_map.h"
#include "model/date_format.h"
#include "model/day_number.h"
#include "model/enumerations.h"
#include "model/moment.h"
#include "model/occurrences.h"
#include "model/quick_add.h"
#include "model/reminder.h"
#include "platform/english_locale.h"
#include "platform/error_text.h"
#include "platform/file_writer.h"
#include "platform/locale_name.h"
#include "platform/system_clock.h"
#include "print/page_renderer.h"
#include "print/printer.h"
#include "store/change_path.h"
#include "store/control_link.h"
#include "store/planner_files.h"
#include "store/record_search.h"
#include "tools/koret_cli/cli_context.h"

namespace {

constexpr const char* kUsage =
    "usage:\n"
    "  koret-cli agenda [--data DIR] [--resource NAME] --from YYYY-MM-DD [--days N]\n"
    "  koret-cli add TEXT [--data DIR] [--resource NAME]\n"
    "  koret-cli add-event --start \"YYYY-MM-DD HH:MM\" --end \"YYYY-MM-DD HH:MM\" --subject TEXT [--location TEXT]\n"
    "                      [--repeat CODE [--until YYYY-MM-DD] [--interval N]] [--data DIR] [--resource NAME]\n"
    "  koret-cli create-tables [--data DIR]\n"
    "  koret-cli delete --uid UID [--data DIR] [--resource NAME]\n"
    "  koret-cli export --ics FILE | --vcf FILE [--from YYYY-MM-DD --to YYYY-MM-DD] [--data DIR] [--resource NAME]\n"
    "  koret-cli formats [--formats FILE]\n"
    "  koret-cli import FILE [--data DIR] [--resource NAME]\n"
    "  koret-cli print --format NAME --from YYYY-MM-DD [--to YYYY-MM-DD] --pdf FILE\n"
    "                  [--formats FILE] [--data DIR] [--resource NAME]\n"
    "  koret-cli reminders --from YYYY-MM-DD [--to YYYY-MM-DD] [--data DIR] [--resource NAME]\n"
    "  koret-cli search TEXT [--kind events|tasks|contacts] [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--data DIR]\n"
    "                  [--resource NAME]\n"
    "  koret-cli sync [--url URL [--user NAME] [--calendar NAME] [--addressbook NAME]] [--policy POLICY] [--yes]\n"
    "                 [--restore-server] [--data DIR] [--resource NAME]\n"
    "add reads an event from one line of English (\"Lunch with Anna at Cafe Central tomorrow 12:30 for 90 min\",\n"
    "\"Standup every weekday 9:15-9:30\", \"task: report Friday\") and prints what it understood; a line that\n"
    "names no day or time is refused.\n"
    "search lists the events, tasks and contacts whose texts hold TEXT (letter case and accents aside), one per\n"
    "line: kind, date and time (a repeating event's next one, and the one before), record ID, title and the\n"
    "text around the match; it exits with 1 when nothing matches. --from and --to limit events and tasks.\n"
    "reminders lists the reminders that fall due from the first day to the end of the last: when, the\n"
    "event's start, record ID and subject; agenda marks events with a reminder by [reminder].\n"
    "Repeat codes: 0 none, 1 daily, 2 weekly, 3 monthly by day, 4 monthly by date, 5 yearly by day,\n"
    "6 yearly by date, 7 every N days (--interval N); without --until a repeat has no end.\n"
    "DIR defaults to the Data folder beside koret-cli; NAME to the resource the organizer last showed;\n"
    "FILE of --formats to Config/PrintFormats.xml beside koret-cli. print writes the pages of the format\n"
    "from the first date to the last (--to defaults to --from) as a PDF file, as the organizer prints them:\n"
    "with the settings in Config/Config.ini beside DIR and the desktop's language. import reads a calendar (.ics)\n"
    "or address-book (.vcf) file; items it already knows (by UID) are updated, not added again. export\n"
    "writes the events and tasks (--ics; --from and --to limit the events) or the contacts (--vcf), each with\n"
    "its UID; delete removes the event, task or contact with the UID.\n"
    "sync syncs the resource's events, tasks and contacts with the calendar and the address book of its\n"
    "account on a CalDAV/CardDAV server. --url and --user set up or change the account first: the first\n"
    "calendar and address book found, unless --calendar and --addressbook name them by their display names.\n"
    "The password comes from KORET_SYNC_PASSWORD, else the keyring, else the terminal; a user name and\n"
    "password written in the URL (https://NAME:PASSWORD@host/) are taken for this run and the keyring, never\n"
    "stored in a file. POLICY says what stays of an item changed on both sides (kept in the account):\n"
    "keep-both (the default: the server's version beside ours), server-wins or ours-wins. Before deleting\n"
    "every item on one side, or more than half of a side's items (more than five), sync asks on the\n"
    "terminal; else it stops, changing nothing, unless --yes is given. --restore-server puts back on the\n"
    "server, as new items, the items here that the server lost since the last sync, instead of deleting them\n"
    "here: the way back after such a stop.\n";

// The options that take no value.
const std::set<std::string> kFlags = {"yes", "restore-server"};

TCliOptions ParseOptions(const std::vector<std::string>& args, const std::set<std::string>& allowed) {
  TCliOptions options;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name.rfind("--", 0) != 0 || !allowed.count(name.substr(2)))
      throw EUsage("unknown option \"" + ValueExcerpt(name) + "\"");
    const bool flag = kFlags.count(name.substr(2)) != 0;
    if (!flag && i + 1 >= args.size()) throw EUsage("option \"" + ValueExcerpt(name) + "\" needs a value");
    if (!options.emplace(name.substr(2), flag ? "" : args[++i]).second)
      throw EUsage("option \"" + name + "\" given twice");
  }
  return options;
}

int Number(const std::string& text, const std::string& option, int lowest, int highest) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < lowest || value > highest)
    throw EUsage("--" + option + " must be a whole number from " + std::to_string(lowest) + " to " +
                 std::to_string(highest) + ", not \"" + ValueExcerpt(text) + "\"");
  return value;
}

// "YYYY-MM-DD", optionally followed by " HH:MM".
double ParseDateTime(const std::string& text, const std::string& option, bool withTime) {
  const char* format = withTime ? "YYYY-MM-DD HH:MM" : "YYYY-MM-DD";
  const std::string layout = format;
  bool shaped = text.size() == layout.size();
  for (size_t i = 0; shaped && i < layout.size(); ++i)
    shaped = std::isalpha(static_cast<unsigned char>(layout[i]))
                 ? std::isdigit(static_cast<unsigned char>(text[i])) != 0
                 : text[i] == layout[i];
  auto digits = [&](size_t at, size_t n) { return std::stoi(text.substr(at, n)); };
  if (shaped) {
    const int year = digits(0, 4), month = digits(5, 2), day = digits(8, 2);
    const int hour = withTime ? digits(11, 2) : 0, minute = withTime ? digits(14, 2) : 0;
    if (year >= 100 && month >= 1 && month <= 12 && day >= 1 && hour <= 23 && minute <= 59) {
      const double date = EncodeDate(year, month, day);
      if (DecodeDate(date).Day == day) return date + EncodeTime(hour, minute);
    }
  }
  throw EUsage("--" + option + " must be a date" + (withTime ? " and time" : "") + " written " + format + ", not \"" +
               ValueExcerpt(text) + "\"");
}

std::string TimeText(double value) {
  const TVpTime t = DecodeTime(value);
  return TwoDigits(t.Hour) + ":" + TwoDigits(t.Minute);
}

// One line per event: line ends and tabs inside a description become blanks.
std::string OneLine(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  return text;
}

// The planner files of a data folder, connected, with headless services; a command on events
// alone leaves the contacts and tasks unread, and one on the events of some days reads only the
// rows those days can show.
class TSession {
 public:
  enum TScope { sEverything, sEventsOnly };
  TSession(const std::string& dataFolder, TFileWriter& writer, TScope scope = sEverything,
           std::optional<std::pair<double, double>> days = std::nullopt)
      : Files_(TVpStoreServices{Clock_, Desktop_, Desktop_, Desktop_, Desktop_, Desktop_}, writer) {
    Files_.SetDataFolder(dataFolder);
    if (scope == sEventsOnly) Files_.LeaveOutContactsAndTasks();
    if (days) Files_.ReadEventsForDays(days->first, days->second);
    Files_.Connect();
  }
  ~TSession() {
    try {
      Files_.Disconnect();
    } catch (...) {
      // Every change was written when it was made; closing writes nothing more.
    }
  }
  TVpFlexDataStore& Store() { return Files_.Store(); }
  TVpPlannerFiles& Files() { return Files_; }

 private:
  TSystemClock Clock_;
  THeadlessDesktop Desktop_;
  TVpPlannerFiles Files_;
};

int Agenda(const TCliContext& context, std::ostream& out) {
  const double from = ParseDateTime(Required(context.Options, "from"), "from", false);
  const auto days = context.Options.find("days");
  const int count = days == context.Options.end() ? 1 : Number(days->second, "days", 1, 36600);
  TAtomicFileWriter writer = CliWriter(context.Err);
  TSession session(context.DataFolder, writer, TSession::sEventsOnly, std::make_pair(from, from + count - 1));
  TVpFlexDataStore& store = session.Store();
  TVpResource* resource = ChooseResource(store, context);
  if (resource == nullptr) return 0;
  // The window is set before the resource's events are loaded, so that they are loaded once.
  store.SetDisplayDate(from);
  store.SetActiveResource(resource);
  std::vector<TVpEvent*> events;
  for (int i = 0; i < count; ++i) {
    const double day = from + i;
    store.SetDisplayDate(day);
    events.clear();
    store.ActiveResource()->Schedule().CollectEventsOn(day, events);
    for (const TVpEvent* event : events) {
      const TVpOccurrenceTimes times = OccurrenceTimesOn(*event, day);
      out << IsoDateText(day) << '\t' << TimeText(times.StartTime) << '-' << TimeText(times.EndTime) << '\t'
          << event->RecordID() << '\t' << OneLine(event->Description())
          << (event->Location().empty() ? "" : " (" + OneLine(event->Location()) + ")")
          << (event->AlarmSet() ? "\t[reminder]" : "") << '\n';
    }
  }
  return 0;
}

// The reminders that fall due from the first day to the end of the last, in time order: when, the
// occurrence's start, record ID and subject. A snooze that ends in the range is one too.
int Reminders(const TCliContext& context, std::ostream& out) {
  const double from = ParseDateTime(Required(context.Options, "from"), "from", false);
  const double to = context.Options.count("to") ? ParseDateTime(context.Options.at("to"), "to", false) : from;
  if (to < from) throw EUsage("--to must not lie before --from");
  const std::int64_t fromMs = ToMs(from), toMs = ToMs(to + 1);
  TAtomicFileWriter writer = CliWriter(context.Err);
  TSession session(context.DataFolder, writer, TSession::sEventsOnly);
  session.Files().LoadEveryRecord();
  TVpFlexDataStore& store = session.Store();
  store.SetEnableEventTimer(false);
  TVpResource* resource = ChooseResource(store, context);
  if (resource == nullptr) return 0;
  store.SetActiveResource(resource);
  struct TDue {
    std::int64_t Ms;
    double Start;
    const TVpEvent* Event;
    bool Snooze;
  };
  std::vector<TDue> due;
  const TVpSchedule& schedule = resource->Schedule();
  for (int i = 0; i < schedule.Count(); ++i) {
    const TVpEvent& event = *schedule.Items(i);
    if (!event.AlarmSet()) continue;
    const std::int64_t lead =
        std::llround(AlarmAdvanceAsDays(event.AlarmAdvance(), event.AlarmAdvanceType()) * kMsPerDay);
    const std::int64_t snooze = ToMs(event.SnoozeTime());
    if (!Repeats(event)) {
      const std::int64_t at = ToMs(event.StartTime()) - lead;
      if (at >= fromMs && at < toMs && at >= snooze) due.push_back({at, event.StartTime(), &event, false});
    } else {
      for (auto occurrence = OccurrenceAfter(event, fromMs + lead - 1);
           occurrence && occurrence->Start - lead < toMs && due.size() < 100'000;
           occurrence = OccurrenceAfter(event, occurrence->Start))
        if (occurrence->Start - lead >= snooze)
          due.push_back({occurrence->Start - lead, ValueOfMoment(occurrence->Start), &event, false});
    }
    if (snooze >= fromMs && snooze < toMs)
      due.push_back({snooze, ReminderOccurrence(event, event.SnoozeTime()), &event, true});
  }
  std::stable_sort(due.begin(), due.end(), [](const TDue& a, const TDue& b) { return a.Ms < b.Ms; });
  for (const TDue& item : due) {
    const double at = ValueOfMoment(item.Ms);
    out << IsoDateText(at) << ' ' << TimeText(at) << '\t' << IsoDateText(item.Start) << ' ' << TimeText(item.Start)
        << '\t' << item.Event->RecordID() << '\t' << OneLine(item.Event->Description())
        << (item.Snooze ? "\t(snoozed)" : "") << '\n';
  }
  return 0;
}

// "YYYY-MM-DD HH:MM-HH:MM", or "YYYY-MM-DD all day".
std::string OccurrenceText(double start, double end, bool allDay) {
  if (allDay) return IsoDateText(start) + " all day";
  return IsoDateText(start) + ' ' + TimeText(start) + '-' + TimeText(end);
}

int Search(const TCliContext& context, std::ostream& out) {
  TVpSearchQuery query{context.File};
  if (const auto kind = context.Options.find("kind"); kind != context.Options.end()) {
    if (kind->second != "events" && kind->second != "tasks" && kind->second != "contacts")
      throw EUsage("--kind must be events, tasks or contacts, not \"" + ValueExcerpt(kind->second) + "\"");
    query.Events = kind->second == "events";
    query.Tasks = kind->second == "tasks";
    query.Contacts = kind->second == "contacts";
  }
  if (context.Options.count("from")) query.From = ParseDateTime(context.Options.at("from"), "from", false);
  if (context.Options.count("to")) query.To = ParseDateTime(context.Options.at("to"), "to", false);
  if (query.From > 0 && query.To > 0 && query.To < query.From) throw EUsage("--to must not lie before --from");
  const std::vector<TVpFound> found = SearchFolder(
      context.DataFolder, [&](TVpFlexDataStore& store) { return ChooseResource(store, context); },
      TVpCategoryColorMap(), query, TSystemClock().Now());
  for (const TVpFound& item : found) {
    if (item.Kind == fkEvent) {
      out << "event\t" << OccurrenceText(item.When, item.End, item.AllDay);
      if (item.Series)
        out << " (repeats" << (item.Previous > 0 ? "; before: " + IsoDateText(item.Previous) : "") << ')';
    } else if (item.Kind == fkTask) {
      out << "task\t" << (item.When > 0 ? "due " + IsoDateText(item.When) : "-");
    } else {
      out << "contact\t-";
    }
    out << '\t' << item.RecordID << '\t' << OneLine(item.Title) << '\t' << OneLine(item.Snippet) << '\n';
  }
  return found.empty() ? 1 : 0;
}

int AddEvent(const TCliContext& context, std::ostream& out) {
  const TCliOptions& options = context.Options;
  const double start = ParseDateTime(Required(options, "start"), "start", true);
  const double end = ParseDateTime(Required(options, "end"), "end", true);
  const std::string& subject = Required(options, "subject");
  if (end <= start) throw EUsage("--end must be later than --start");
  const int repeat = options.count("repeat") ? Number(options.at("repeat"), "repeat", rcNone, rcCustom) : rcNone;
  double until = 0;
  if (repeat != rcNone && options.count("until")) {
    until = ParseDateTime(options.at("until"), "until", false);
    if (until < DateOf(start)) throw EUsage("--until must not lie before the start's day");
  } else if (repeat != rcNone) {
    until = kRepeatWithoutEnd;
  } else if (options.count("until")) {
    throw EUsage("--until needs --repeat");
  }
  int interval = 0;
  if (repeat == rcCustom) interval = Number(Required(options, "interval"), "interval", 1, 36600);
  else if (options.count("interval")) throw EUsage("--interval needs --repeat 7");

  TAtomicFileWriter writer = CliWriter(context.Err);
  TSession session(context.DataFolder, writer, TSession::sEventsOnly);
  TVpFlexDataStore& store = session.Store();
  // From choosing the resource to the event's row on disk, no other writer comes between: two
  // runs on a fresh folder make one "KORET", and every run's event keeps its own ID.
  session.Files().WhileWriting([&] {
    store.ReloadChangedTables();
    TVpResource* resource =
        ResourceToWriteInto(store, [&](TVpFlexDataStore& store) { return ChooseResource(store, context); });
    store.SetDisplayDate(start);
    store.SetActiveResource(resource);
    TVpEvent* event = resource->Schedule().AddEvent(-1, start, end);
    event->SetDescription(subject);
    if (options.count("location")) event->SetLocation(options.at("location"));
    event->SetRepeatCode(static_cast<std::uint8_t>(repeat));
    event->SetCustomInterval(interval);
    if (repeat != rcNone) event->SetRepeatRangeEnd(until);
    store.Changes().Add(*event);
    out << event->RecordID() << '\n' << std::flush;  // only once the row is on disk
  });
  return 0;
}

// Adds what a line of English says: an event, or a task after "task:" or "todo". A line that names
// no day and no time is refused as a usage fault: nothing is added by guess.
int QuickAdd(const TCliContext& context, std::ostream& out) {
  const double now = TSystemClock().Now();
  const TVpQuickAdd added = ParseQuickAdd(context.File, now, QuickAddOptionsOf(DesktopLocaleName()));
  const std::optional<TVpQuickTimes> times = QuickAddTimes(added, now);
  if (!times && !added.IsTask) throw EUsage("no date or time found in \"" + ValueExcerpt(context.File) + "\"");
  if (added.Subject.empty()) throw EUsage("no subject found in \"" + ValueExcerpt(context.File) + "\"");
  TAtomicFileWriter writer = CliWriter(context.Err);
  TSession session(context.DataFolder, writer, added.IsTask ? TSession::sEverything : TSession::sEventsOnly);
  TVpFlexDataStore& store = session.Store();
  session.Files().WhileWriting([&] {
    store.ReloadChangedTables();
    TVpResource* resource =
        ResourceToWriteInto(store, [&](TVpFlexDataStore& store) { return ChooseResource(store, context); });
    store.SetActiveResource(resource);
    int id = 0;
    if (added.IsTask) {
      TVpTask* task = resource->Tasks().AddTask(-1);
      ApplyQuickAdd(added, now, *task);
      store.Changes().Add(*task);
      id = task->RecordID();
    } else {
      store.SetDisplayDate(times->Start);
      TVpEvent* event = resource->Schedule().AddEvent(-1, times->Start, times->End);
      ApplyQuickAdd(added, *times, *event);
      store.Changes().Add(*event);
      id = event->RecordID();
    }
    out << DescribeQuickAdd(added, now) << '\n' << id << '\n' << std::flush;  // only once the row is on disk
  });
  return 0;
}

int CreateTables(const TCliContext& context, std::ostream& out) {
  std::filesystem::create_directories(context.DataFolder);
  TAtomicFileWriter writer = CliWriter(context.Err);
  for (const std::string& file : CreateMissingTables(context.DataFolder, writer)) out << file << '\n';
  return 0;
}

// The record of the kind that has the UID among the loaded ones, or nullptr.
template <class TCollection>
auto* RecordWithUid(TVpUidTable& uids, TVpTableKind kind, const TCollection& records, const std::string& uid) {
  const std::optional<int> id = uids.RecordOf(kind, uid);
  return id ? records.FindByRecordID(*id) : nullptr;
}

int Delete(const TCliContext& context, std::ostream& out) {
  const std::string& uid = Required(context.Options, "uid");
  TCliExchange exchange(context);
  TVpExchangeSession session(exchange.Target, exchange.Writer);
  std::string removed;
  session.WhileWriting(false, [&](TVpResource& resource) {
    TVpChangePath& changes = session.Store().Changes();
    TVpUidTable& uids = session.Uids();
    // What is removed is named before posting, which frees the record.
    if (TVpEvent* event = RecordWithUid(uids, tkEvents, resource.Schedule(), uid)) {
      removed = "event \"" + event->Description() + "\"";
      changes.Delete(*event);
    } else if (TVpTask* task = RecordWithUid(uids, tkTasks, resource.Tasks(), uid)) {
      removed = "task \"" + task->Description() + "\"";
      changes.Delete(*task);
    } else if (TVpContact* contact = RecordWithUid(uids, tkContacts, resource.Contacts(), uid)) {
      removed = "contact \"" + contact->FirstName() + " " + contact->LastName() + "\"";
      changes.Delete(*contact);
    }
  });
  if (removed.empty()) throw std::runtime_error("no event, task or contact has the UID \"" + ValueExcerpt(uid) + "\"");
  out << "Deleted the " << removed << ".\n";
  return 0;
}

int Import(const TCliContext& context, std::ostream& out) {
  TCliExchange exchange(context);
  const TVpImportSummary summary = ImportFile(exchange.Target, exchange.Writer, context.File);
  out << summary.Text();
  return 0;
}

int Export(const TCliContext& context, std::ostream& out) {
  const TCliOptions& options = context.Options;
  const bool ics = options.count("ics") != 0;
  if (ics == (options.count("vcf") != 0)) throw EUsage("export needs one of --ics FILE and --vcf FILE");
  if (options.count("from") != options.count("to")) throw EUsage("--from and --to go together");
  TVpExportRange range;
  if (options.count("from")) {
    if (!ics) throw EUsage("--from and --to limit the events of --ics");
    range = {ParseDateTime(options.at("from"), "from", false), ParseDateTime(options.at("to"), "to", false)};
    if (range.To < range.From) throw EUsage("--to must not lie before --from");
  }
  TCliExchange exchange(context);
  const TVpExportSummary summary =
      ics ? ExportIcalFile(exchange.Target, exchange.Writer, options.at("ics"), range, std::time(nullptr))
          : ExportVCardFile(exchange.Target, exchange.Writer, options.at("vcf"));
  out << "Exported from \"" << summary.Resource << "\": " << summary.Events << " events, " << summary.Tasks
      << " tasks, " << summary.Contacts << " contacts.\n";
  return 0;
}

// The print formats of the file named with --formats, else of the program folder's.
void ReadFormats(TVpPrinter& printer, const TCliContext& context) {
  const auto named = context.Options.find("formats");
  const std::string file =
      named != context.Options.end() ? named->second : context.ProgramFolder + "/Config/PrintFormats.xml";
  const std::string error = printer.ReadFormatsFile(file, false);
  if (!error.empty()) throw std::runtime_error(error);
}

// The organizer's settings for the data folder, read only; a file that cannot be read is told and
// the defaults are used, as the organizer does.
TProgramSettings OrganizerSettings(const TCliContext& context, TFileWriter& writer) {
  TSettingsStore settings(writer);
  settings.SetFileName(SettingsFileFor(context));
  try {
    settings.Open();
  } catch (const std::exception& e) {
    context.Err << "koret-cli: " << DescribeError(e, ": ") << "; printing with the default settings\n";
  }
  return ReadProgramSettings(settings);
}

int Formats(const TCliContext& context, std::ostream& out) {
  TAtomicFileWriter writer = CliWriter(context.Err);
  THeadlessDesktop desktop;
  TVpPrinter printer(desktop, writer);
  ReadFormats(printer, context);
  for (const TVpPrintFormatItem& format : printer.PrintFormats())
    out << format.FormatName() << '\t' << OneLine(format.Description) << '\n';
  return 0;
}

int Print(const TCliContext& context, std::ostream&) {
  const TCliOptions& options = context.Options;
  const std::string& formatName = Required(options, "format");
  const double from = ParseDateTime(Required(options, "from"), "from", false);
  const double to = options.count("to") ? ParseDateTime(options.at("to"), "to", false) : from;
  const std::string& pdfFile = Required(options, "pdf");
  if (!context.Pdf) throw std::runtime_error("this koret-cli was built without the desktop libraries and cannot print");

  TAtomicFileWriter writer = CliWriter(context.Err);
  THeadlessDesktop desktop;
  TVpPrinter printer(desktop, writer);
  ReadFormats(printer, context);
  if (printer.IndexOfFormatName(formatName) < 0)
    throw std::runtime_error("no print format is named \"" + ValueExcerpt(formatName) +
                             "\" (koret-cli formats lists them)");
  ApplyOrganizerPrinterSettings(printer);
  const TProgramSettings settings = OrganizerSettings(context, writer);
  TSession session(context.DataFolder, writer);
  TVpFlexDataStore& store = session.Store();
  if (TVpResource* resource = ChooseResource(store, context)) store.SetActiveResource(resource);
  TVpControlLink link;
  link.SetDataStore(&store);
  const TSystemClock clock;
  std::string note;
  const std::string document = context.Pdf([&](TVpPrintTarget& target, const TLocale& locale) {
    // The page looks as the organizer prints it: its views, its settings, the desktop's locale.
    TOrganizerPrintViews views(clock, locale, settings);
    views.Link(link, &store);
    TVpPageRenderer renderer(printer, link, clock, locale);
    renderer.PrintFormat(target, formatName, from, to);
    note = renderer.ListNote();
  });
  writer.ReplaceFile(pdfFile, document);
  if (!note.empty()) context.Err << "koret-cli: " << note << '\n';
  return 0;
}

int Sync(const TCliContext& context, std::ostream& out) {
  if (!context.Sync) throw std::runtime_error("this koret-cli was built without the desktop libraries and cannot sync");
  return context.Sync(context, out);
}

}  // namespace

int RunKoretCli(const std::vector<std::string>& args, const std::string& programFolder, std::ostream& out,
                std::ostream& err, const TPdfMaker& pdf, const TCliCommand& sync) {
  const std::map<std::string, std::pair<int (*)(const TCliContext&, std::ostream&), std::set<std::string>>> commands = {
      {"agenda", {Agenda, {"data", "resource", "from", "days"}}},
      {"add", {QuickAdd, {"data", "resource"}}},
      {"add-event",
       {AddEvent, {"data", "resource", "start", "end", "subject", "repeat", "until", "interval", "location"}}},
      {"create-tables", {CreateTables, {"data"}}},
      {"delete", {Delete, {"data", "resource", "uid"}}},
      {"export", {Export, {"data", "resource", "ics", "vcf", "from", "to"}}},
      {"formats", {Formats, {"formats"}}},
      {"import", {Import, {"data", "resource"}}},
      {"print", {Print, {"data", "resource", "format", "from", "to", "pdf", "formats"}}},
      {"reminders", {Reminders, {"data", "resource", "from", "to"}}},
      {"search", {Search, {"data", "resource", "kind", "from", "to"}}},
      {"sync",
       {Sync, {"data", "resource", "url", "user", "calendar", "addressbook", "policy", "yes", "restore-server"}}},
  };
  if (args.empty() || args[0] == "help" || args[0] == "--help") {
    (args.empty() ? err : out) << kUsage;
    return args.empty() ? 2 : 0;
  }
  try {
    const auto command = commands.find(args[0]);
    if (command == commands.end()) throw EUsage("unknown command \"" + ValueExcerpt(args[0]) + "\"");
    // import names its file, add its line and search its text, before the options.
    const bool named = args[0] == "import" || args[0] == "add" || args[0] == "search";
    if (named && (args.size() < 2 || args[1].rfind("--", 0) == 0))
      throw EUsage(args[0] == "import" ? "import needs the FILE to import" : args[0] + " needs the TEXT to " + args[0]);
    std::vector<std::string> rest(args.begin() + (named ? 1 : 0), args.end());
    TCliContext context{programFolder, "", named ? args[1] : "", ParseOptions(rest, command->second.second), pdf,
                        sync,          err};
    const auto data = context.Options.find("data");
    context.DataFolder = data != context.Options.end() ? data->second : programFolder + "/Data";
    return command->second.first(context, out);
  } catch (const EUsage& e) {
    err << "koret-cli: " << e.what() << "\n(\"koret-cli help\" tells how it is used)\n";
    return 2;
  } catch (const std::exception& e) {
    err << "koret-cli: " << DescribeError(e, ": ") << '\n';
    return 1;
  }
}
