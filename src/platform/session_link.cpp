#include "platform/session_link.h"

#include <cstdlib>

#if defined(PN_HAVE_SM)
#include <X11/ICE/ICElib.h>
#include <X11/SM/SMlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#endif

namespace platform {

std::string TakeSessionManagerAddress() {
#if defined(PN_HAVE_SM)
  // Copied into a string before the variable is removed, since getenv's pointer leads into the
  // environment. A second call finds nothing and returns an empty address.
  const char* value = std::getenv("SESSION_MANAGER");
  std::string address = value != nullptr ? value : "";
  ::unsetenv("SESSION_MANAGER");
  return address;
#else
  return {};
#endif
}

#if defined(PN_HAVE_SM)

// libSM holds this object's address as callback data, so it must stay in place as long as the
// connection is open.
struct SessionLink::State {
  Calls calls;
  SmcConn conn = nullptr;
};

namespace {

// libICE's default IO error handler ends the process; a lost manager is
// seen here as IceProcessMessages' IO error instead.
void IgnoreIoError(IceConn) {}

void QuietIceError(IceConn, Bool, int, unsigned long, int, int, IcePointer) {}

void TellSmcError(SmcConn, Bool, int, unsigned long, int, int, SmPointer) {
  std::fputs("pollen-note: the session manager sent a message out of order\n", stderr);
}

// The handlers are global to libICE and libSM, not tied to one connection, so the static
// initializer sets them once for all links. The default error handlers may end the process, as the
// default IO handler does.
void InstallHandlers() {
  static const bool installed = [] {
    IceSetIOErrorHandler(IgnoreIoError);
    IceSetErrorHandler(QuietIceError);
    SmcSetErrorHandler(TellSmcError);
    return true;
  }();
  (void)installed;
}

SessionLink::State& StateOf(SmPointer data) { return *static_cast<SessionLink::State*>(data); }

// Only passes the request on. The manager waits for an answer, so the receiver has to see to it
// that SaveDone is called, at once or later.
void OnSaveYourself(SmcConn, SmPointer data, int /*saveType*/, Bool shutdown, int interactStyle,
                    Bool fast) {
  const SessionSaveRequest request{shutdown != False, interactStyle == SmInteractStyleAny,
                                   fast != False};
  if (StateOf(data).calls.saveYourself) StateOf(data).calls.saveYourself(request);
}
void OnInteract(SmcConn, SmPointer data) {
  if (StateOf(data).calls.interact) StateOf(data).calls.interact();
}
void OnDie(SmcConn, SmPointer data) {
  if (StateOf(data).calls.die) StateOf(data).calls.die();
}
// Nothing is held back after a save, so there is nothing to resume; the entry is there because
// Open registers for this message.
void OnSaveComplete(SmcConn, SmPointer) {}
void OnShutdownCancelled(SmcConn, SmPointer data) {
  if (StateOf(data).calls.shutdownCancelled) StateOf(data).calls.shutdownCancelled();
}

// One property of one or more texts (libSM copies what it is given).
struct TextProperty {
  std::string name;
  const char* type;
  std::vector<std::string> values;
};

// Builds libSM's pointer structures over the strings in `texts`, which must live until
// SmcSetProperties returns. The caller checks that `conn` is open. SendProperties passes five
// texts, making six properties with the hint; Open passes none, so the hint goes alone.
void Send(SmcConn conn, std::vector<TextProperty> texts, char restartHint) {
  std::vector<std::vector<SmPropValue>> values;
  std::vector<SmProp> props;
  values.reserve(texts.size() + 1);
  props.reserve(texts.size() + 1);
  for (TextProperty& t : texts) {
    auto& v = values.emplace_back();
    // Lengths are explicit and leave out the terminating zero. The address of v's buffer is taken
    // only after this loop, when it no longer grows.
    for (std::string& s : t.values) v.push_back({static_cast<int>(s.size()), s.data()});
    props.push_back({t.name.data(), const_cast<char*>(t.type), static_cast<int>(v.size()),
                     v.data()});
  }
  auto& hint = values.emplace_back();
  // The hint is a single byte, not text; the address of the parameter is good until this function
  // returns.
  hint.push_back({1, &restartHint});
  props.push_back({const_cast<char*>(SmRestartStyleHint), const_cast<char*>(SmCARD8), 1,
                   hint.data()});
  // Filled once `props` is complete, because growing that vector could move the elements pointed
  // to.
  std::vector<SmProp*> list;
  for (SmProp& p : props) list.push_back(&p);
  SmcSetProperties(conn, static_cast<int>(list.size()), list.data());
}

}  // namespace

SessionLink::SessionLink(std::unique_ptr<State> state) : state_(std::move(state)) {}

SessionLink::~SessionLink() { Close(); }

std::unique_ptr<SessionLink> SessionLink::Open(const std::string& address, Calls calls,
                                               std::string* error) {
  if (address.empty()) {
    if (error != nullptr) *error = "no session manager";
    return nullptr;
  }
  // Done before connecting, so that errors during the opening already reach these handlers.
  InstallHandlers();
  auto state = std::make_unique<State>();
  state->calls = std::move(calls);
  SmcCallbacks callbacks{};
  callbacks.save_yourself = {OnSaveYourself, state.get()};
  callbacks.die = {OnDie, state.get()};
  callbacks.save_complete = {OnSaveComplete, state.get()};
  callbacks.shutdown_cancelled = {OnShutdownCancelled, state.get()};
  // libSM takes a non-const char pointer, hence the copy.
  std::string networkIds = address;
  char* clientId = nullptr;
  char reason[256] = "";
  state->conn = SmcOpenConnection(
      networkIds.data(), nullptr, SmProtoMajor, SmProtoMinor,
      SmcSaveYourselfProcMask | SmcDieProcMask | SmcSaveCompleteProcMask |
          SmcShutdownCancelledProcMask,
      &callbacks, nullptr, &clientId, sizeof reason, reason);
  // On failure State is freed on return, and the caller's functions with it. The reason buffer
  // starts out empty, so it can be tested even if libSM wrote nothing.
  if (state->conn == nullptr) {
    if (error != nullptr) *error = reason[0] != '\0' ? reason : "no connection";
    return nullptr;
  }
  // libSM allocates the id and leaves freeing it to the caller; it is not kept, as the link never
  // resumes an earlier client.
  std::free(clientId);
  // The constructor is private, so make_unique cannot be used. Moving the pointer leaves State at
  // the address the callbacks were given.
  std::unique_ptr<SessionLink> link(new SessionLink(std::move(state)));
  // The hint at registration: a manager restoring the session does not wait
  // for the first save request to learn that the program is not restarted.
  Send(link->state_->conn, {}, SmRestartNever);
  return link;
}

int SessionLink::Descriptor() const {
  return IsOpen() ? IceConnectionNumber(SmcGetIceConnection(state_->conn)) : -1;
}

// Meant to be called when Descriptor() has input. The caller's functions run inside this call, on
// its thread.
bool SessionLink::ProcessMessages() {
  if (!IsOpen()) return false;
  IceConn ice = SmcGetIceConnection(state_->conn);
  if (IceProcessMessages(ice, nullptr, nullptr) != IceProcessMessagesIOError) return true;
  // The manager is gone: the connection is dropped without saying goodbye.
  IceSetShutdownNegotiation(ice, False);
  IceCloseConnection(ice);
  // Keeps Close() and the destructor from closing the freed connection a second time.
  state_->conn = nullptr;
  return false;
}

void SessionLink::SendProperties(const std::string& program) {
  if (!IsOpen()) return;
  const char* user = std::getenv("USER");
  // Falls back to the numeric id: with USER unset or empty and uid 1000, the property is "1000".
  std::string uid = user != nullptr && *user != '\0' ? user : std::to_string(::getuid());
  Send(state_->conn,
       {{SmProgram, SmARRAY8, {program}},
        {SmRestartCommand, SmLISTofARRAY8, {program}},
        {SmCloneCommand, SmLISTofARRAY8, {program}},
        {SmUserID, SmARRAY8, {uid}},
        {SmProcessID, SmARRAY8, {std::to_string(::getpid())}}},
       SmRestartNever);
}

// True means only that the request was sent; the turn itself comes later, when ProcessMessages
// leads to OnInteract.
bool SessionLink::RequestInteraction() {
  return IsOpen() && SmcInteractRequest(state_->conn, SmDialogNormal, OnInteract, state_.get());
}

void SessionLink::InteractionDone() {
  if (IsOpen()) SmcInteractDone(state_->conn, False);  // never cancels the shut-down
}

void SessionLink::SaveDone(bool success) {
  if (!IsOpen()) return;
  SmcSaveYourselfDone(state_->conn, success ? True : False);
  // Leaves no part of the answer waiting in libICE's output buffer.
  IceFlush(SmcGetIceConnection(state_->conn));
}

// May be called repeatedly: the first call clears conn, and later ones, the destructor's included,
// return at once.
void SessionLink::Close() {
  if (!IsOpen()) return;
  SmcCloseConnection(state_->conn, 0, nullptr);
  state_->conn = nullptr;
}

bool SessionLink::IsOpen() const { return state_ && state_->conn != nullptr; }

#else  // no libSM: never a session client

// Empty, but it must be a complete type for unique_ptr to destroy it.
struct SessionLink::State {};
SessionLink::SessionLink(std::unique_ptr<State> state) : state_(std::move(state)) {}
SessionLink::~SessionLink() = default;
// Never yields a link, so callers take the same path as when no manager is running.
std::unique_ptr<SessionLink> SessionLink::Open(const std::string&, Calls, std::string* error) {
  if (error != nullptr) *error = "no session support";
  return nullptr;
}
int SessionLink::Descriptor() const { return -1; }
bool SessionLink::ProcessMessages() { return false; }
void SessionLink::SendProperties(const std::string&) {}
bool SessionLink::RequestInteraction() { return false; }
void SessionLink::InteractionDone() {}
void SessionLink::SaveDone(bool) {}
void SessionLink::Close() {}
bool SessionLink::IsOpen() const { return false; }

#endif

}  // namespace platform
