/*
 * Runs the accepting end of a connection: a new transport waits as pending until its first frame,
 * a Hello or a Resume, turns it into a session or gets it refused. Pump drives the work: it polls
 * once, accepts, serves pending transports, then sessions, and delivers queued events last. A
 * session can outlive its transport: with recovery on, a lost connection leaves it detached until
 * a Resume with the right token arrives or the recovery window closes. Sessions that end while
 * being served are only noted in ended_ and erased after the loop over sessions_.
 */
#include "platform/net/Server.h"

#include <openssl/crypto.h>
#include <openssl/rand.h>

#include <algorithm>
#include <string>

namespace platform::net {
namespace {

std::string HostName(HostID host) {
  return "host " + std::to_string(host);
}

}  // namespace

Server::~Server() {
  Stop();
}

LinkLimits Server::Limits() const {
  return {params_.keepAliveInterval, params_.peerTimeout, params_.maxMessageLength, params_.maxQueuedBytes};
}

// A running server is left untouched, its parameters included. The steps share one result, so a
// TLS failure skips Listen and a Listen failure leaves port_ unset.
bool Server::Start(const ServerParams& params, ErrorInfo* failure) {
  ErrorInfo result;
  if (IsRunning()) {
    result = {ErrorType::AlreadyConnected, kHostIDNone, "the server is already running"};
  } else {
    params_ = params;
    if (params_.tls.enabled) {
      tls_ = TlsContext::ForServer(params_.tls.certificateFile, params_.tls.privateKeyFile, result);
    }
    if (result.type == ErrorType::Ok) result = Listen(params_.address, params_.port, listener_);
    // The port is read back from the socket rather than copied from the parameters.
    if (result.type == ErrorType::Ok) port_ = LocalPort(listener_);
  }
  if (failure != nullptr) *failure = result;
  return result.type == ErrorType::Ok;
}

// Clients get a goodbye, but no Leave is queued here, and events still queued for their hosts are
// dropped. next_host_ is not reset here or in Start, so IDs go on counting after a restart.
void Server::Stop() {
  for (auto& [host, session] : sessions_) {
    if (session->link.HasOpenTransport()) session->link.SendBye(frame::ByeReason::ServerCloses);
    DropQueuedFor(host);
  }
  sessions_.clear();
  pending_.clear();
  listener_.Close();
  // Goes after the sessions and pending transports, which were accepted with a pointer to this
  // context.
  tls_.reset();
  port_ = 0;
}

void Server::Pump(std::chrono::milliseconds wait) {
  if (IsRunning() || !sessions_.empty()) {
    Poll(wait);
    // Taken after Poll, which may have waited up to a minute; an earlier time would make deadlines
    // look further off than they are.
    const Clock::time_point now = Clock::now();
    AcceptWaiting(now);
    ServicePending(now);
    // Follows ServicePending so that a session which was welcomed and ended within this same pass
    // is swept from ended_ here.
    ServiceSessions(now);
    ReportFullRefusals(now);
  }
  // Runs outside the loops above, so a handler that calls CloseConnection does not erase from
  // sessions_ while it is being walked. It also runs on a stopped server, for events still in the
  // queue.
  DeliverQueued();
}

// Rebuilds the descriptor list on each call and leaves the results in ready_, keyed by descriptor.
// Detached sessions have no transport and are left out.
void Server::Poll(std::chrono::milliseconds wait) {
  poll_fds_.clear();
  const auto add = [this](int fd, short events) {
    if (fd >= 0) poll_fds_.push_back({fd, events, 0});
  };
  add(listener_.Fd(), POLLIN);
  for (const Pending& pending : pending_) add(pending.transport->Fd(), pending.transport->PollEvents());
  for (const auto& [host, session] : sessions_) {
    if (const Transport* transport = session->link.GetTransport())
      add(transport->Fd(), transport->PollEvents());
  }
  ready_.clear();
  // A negative wait becomes 0, which polls without blocking, and 90 seconds becomes 60,000 ms.
  const int timeout = static_cast<int>(std::clamp<std::chrono::milliseconds::rep>(wait.count(), 0, 60'000));
  // On a timeout or an error ready_ stays empty, so ReadyEvents answers 0 and the rest of the pass
  // still checks deadlines.
  if (::poll(poll_fds_.data(), poll_fds_.size(), timeout) <= 0) return;
  for (const pollfd& entry : poll_fds_) {
    if (entry.revents != 0) ready_[entry.fd] = entry.revents;
  }
}

short Server::ReadyEvents(int fd) const {
  const auto found = ready_.find(fd);
  return found != ready_.end() ? found->second : short{0};
}

void Server::AcceptWaiting(Clock::time_point now) {
  if ((ReadyEvents(listener_.Fd()) & POLLIN) == 0) return;
  const std::size_t maxPayload = params_.maxMessageLength + frame::kMessageOverhead - 1;
  // One readiness report can stand for several waiting connections, so this accepts until no open
  // socket comes back.
  for (;;) {
    Socket accepted = Accept(listener_);
    if (!accepted.IsOpen()) return;
    if (pending_.size() >= params_.maxClients) {  // closed at once: too many half-open connections
      CountFullRefusal();
      continue;
    }
    ErrorInfo failure;
    std::unique_ptr<Transport> transport =
        Transport::Accept(std::move(accepted), tls_.get(), maxPayload, failure);
    if (transport == nullptr) {
      Queue(EventKind::Error, failure);
      continue;
    }
    pending_.push_back({std::move(transport), now + params_.handshakeTimeout});
  }
}

void Server::ServicePending(Clock::time_point now) {
  for (Pending& pending : pending_) {
    Transport& transport = *pending.transport;
    transport.Service(ReadyEvents(transport.Fd()), 1u << 16);
    // Frames are looked at before failure and deadline, so a greeting that arrived in full still
    // counts if the connection broke right after it.
    if (Greet(pending, now)) continue;
    if (transport.GetState() == Transport::State::Failed || now >= pending.deadline)
      pending.transport.reset();
  }
  // Relies on Greet leaving the transport null, moved into a session or reset, whenever it answers
  // true.
  std::erase_if(pending_, [](const Pending& pending) { return pending.transport == nullptr; });
}

// Answers true once the pending connection is settled, whether welcomed, resumed or refused, and
// false only while its first frame is incomplete. Anything but a well-formed Hello or Resume falls
// through to the end and is dropped without a reply.
bool Server::Greet(Pending& pending, Clock::time_point now) {
  frame::Frame frame;
  const frame::Reader::Status status = pending.transport->Frames().Next(frame);
  if (status == frame::Reader::Status::NeedMore) return false;
  if (status == frame::Reader::Status::Frame && frame.type == frame::Type::Hello) {
    if (const auto hello = frame::ParseHello(frame.payload)) {
      if (hello->version != frame::kFramingVersion) {
        Refuse(pending, frame::RejectReason::UnsupportedVersion);
      } else if (hello->protocol != params_.protocolVersion) {
        Refuse(pending, frame::RejectReason::ProtocolMismatch);
      } else if (sessions_.size() >= params_.maxClients) {
        Refuse(pending, frame::RejectReason::ServerFull);
        CountFullRefusal();
      } else {
        Welcome(pending, *hello, now);
      }
      return true;
    }
  } else if (status == frame::Reader::Status::Frame && frame.type == frame::Type::Resume) {
    if (const auto resume = frame::ParseResume(frame.payload)) {
      if (resume->version != frame::kFramingVersion) {
        Refuse(pending, frame::RejectReason::UnsupportedVersion);
      } else {
        Resume(pending, *resume, now);
      }
      return true;
    }
  }
  pending.transport.reset();  // not our protocol
  return true;
}

void Server::CountFullRefusal() {
  ++unreported_full_refusals_;
}

// Gathers refusals so that a flood of connections does not flood the event queue: 40 refusals
// before the next report is due give one warning that says 40, and the next comes no sooner than
// refusalReportInterval later.
void Server::ReportFullRefusals(Clock::time_point now) {
  if (unreported_full_refusals_ == 0 || now < next_refusal_report_) return;
  Queue(EventKind::Warning, {ErrorType::ServerFull, kHostIDNone,
                             "server full (" + std::to_string(params_.maxClients) + " players): refused " +
                                 std::to_string(unreported_full_refusals_) + " connection(s)"});
  unreported_full_refusals_ = 0;
  next_refusal_report_ = now + params_.refusalReportInterval;
}

void Server::Refuse(Pending& pending, frame::RejectReason reason) {
  frame::AppendReject(pending.transport->Outgoing(), reason);
  // Must come before the reset, which discards the transport along with its outgoing bytes.
  pending.transport->Flush();
  pending.transport.reset();
}

void Server::Welcome(Pending& pending, const frame::Hello& hello, Clock::time_point now) {
  auto session = std::make_unique<Session>(Limits());
  // Done before a host ID is taken, so a failure here uses up no number.
  if (RAND_bytes(session->token.data(), static_cast<int>(session->token.size())) != 1) {
    Queue(EventKind::Error, {ErrorType::Unexpected, kHostIDNone, "no random bytes for a session token"});
    pending.transport.reset();
    return;
  }
  const HostID host = next_host_++;
  session->recovery = hello.recovery;
  session->link.SetTransport(std::move(pending.transport), now);
  const frame::Welcome welcome{host, session->token};
  session->link.Write([&welcome](ByteQueue& out) { frame::AppendWelcome(out, welcome); }, now);
  Session& kept = *session;
  sessions_.emplace(host, std::move(session));
  // Queued before ReadSession, so the join precedes messages that came in right behind the Hello.
  Queue(EventKind::Join, {ErrorType::Ok, host, HostName(host) + " joined"});
  // Bytes already read into the transport would not make poll report the socket again, so they are
  // handled now.
  ReadSession(host, kept);
}

// Puts a new transport under an existing session, which keeps its host ID and message numbering;
// no second Join is queued.
void Server::Resume(Pending& pending, const frame::Resume& resume, Clock::time_point now) {
  const auto found = sessions_.find(resume.host);
  if (found == sessions_.end() || resume.protocol != params_.protocolVersion ||
      CRYPTO_memcmp(resume.token.data(), found->second->token.data(), resume.token.size()) != 0) {
    Refuse(pending, frame::RejectReason::UnknownSession);
    return;
  }
  const HostID host = found->first;
  Session& session = *found->second;
  session.link.DropTransport(true);  // the client has given up on it already
  session.link.SetTransport(std::move(pending.transport), now);
  const std::uint64_t delivered = session.link.Channel().LastDelivered();
  // Tells the client the last number delivered here, ahead of the resent messages.
  session.link.Write([delivered](ByteQueue& out) { frame::AppendResumed(out, delivered); }, now);
  // Fails when the client claims a message never sent, say number 9 when the last was 7; the two
  // numberings cannot be reconciled, so the session ends.
  if (!session.link.ResendAfter(resume.lastReceived, now)) {
    EndSession(host, {ErrorType::ProtocolViolation, host, "a resume past the messages sent"});
    return;
  }
  Queue(EventKind::Information, {ErrorType::Ok, host, HostName(host) + " recovered its connection"});
  ReadSession(host, session);
}

void Server::ServiceSessions(Clock::time_point now) {
  for (auto& [host, session] : sessions_) {
    Link& link = session->link;
    if (link.GetTransport() == nullptr) {
      if (now >= session->detachedUntil) {
        EndSession(host, {ErrorType::RecoveryFailed, host, HostName(host) + " did not recover in time"});
      }
      continue;
    }
    const Transport::State state = link.Service(ReadyEvents(link.GetTransport()->Fd()), now);
    // Read before the state is acted on: messages that arrived ahead of a break are still queued,
    // and a Bye ends the session as ClosedByRemote instead of detaching it.
    ReadSession(host, *session);
    if (link.GetTransport() == nullptr) continue;  // ended while reading
    if (state == Transport::State::Failed) {
      Detach(host, *session, link.GetTransport()->Failure(), now);
    } else if (link.Tick(now)) {
      Detach(host, *session, {ErrorType::PeerSilent, host, "nothing heard from " + HostName(host)}, now);
    }
  }
  // EndSession only marks sessions, because erasing inside the loop would invalidate its iterator.
  for (const HostID host : ended_) sessions_.erase(host);
  ended_.clear();
}

// Queues messages until no whole frame is left. A Bye or a violation ends the session at once, and
// frames behind it are not read.
void Server::ReadSession(HostID host, Session& session) {
  if (session.link.GetTransport() == nullptr) return;
  const EncryptMode mode = session.link.GetTransport()->Encrypted() ? EncryptMode::Strong : EncryptMode::None;
  for (;;) {
    Link::Incoming incoming = session.link.NextSessionFrame();
    switch (incoming.kind) {
      case Link::Incoming::Kind::None:
        return;
      case Link::Incoming::Kind::Message:
        QueueMessage(ReceivedMessage(host, mode, Message(incoming.body)));
        break;
      case Link::Incoming::Kind::Bye:
        return EndSession(host, {ErrorType::ClosedByRemote, host, HostName(host) + " left"});
      case Link::Incoming::Kind::Violation:
        return EndSession(host, {ErrorType::ProtocolViolation, host, incoming.why});
    }
  }
}

// Without recovery the client leaves at once. With it only a warning is queued, and Leave follows
// if the window runs out first. The reason is taken by value because it may come from the
// transport dropped here.
void Server::Detach(HostID host, Session& session, ErrorInfo why, Clock::time_point now) {
  session.link.DropTransport(false);
  why.remote = host;
  if (!session.recovery) return EndSession(host, why);
  session.detachedUntil = now + params_.recoveryWindow;
  Queue(EventKind::Warning, {why.type, host, HostName(host) + " lost its connection (" + why.comment + ")"});
}

// Ends a session without erasing it, since callers may be walking sessions_ or holding a reference
// to it. Whoever calls this outside ServiceSessions must see that ended_ gets swept.
void Server::EndSession(HostID host, ErrorInfo why) {
  const auto found = sessions_.find(host);
  if (found == sessions_.end()) return;
  found->second->link.DropTransport(false);
  found->second->detachedUntil = Clock::time_point::max();  // never swept twice
  why.remote = host;
  Queue(EventKind::Leave, std::move(why));
  ended_.push_back(host);
}

bool Server::Send(std::span<const HostID> remotes, const SendOption& option, const Message& body,
                  RmiID rmiID) {
  const Clock::time_point now = Clock::now();
  // Answers true only if each remote's link took the message; an empty list gives false. A failure
  // for one remote does not stop the others.
  bool all = !remotes.empty();
  for (const HostID remote : remotes) {
    const auto found = sessions_.find(remote);
    const std::string what = "send of RMI ID " + std::to_string(rmiID) + " to " + HostName(remote);
    // A session noted in ended_ is still in the map but counts as gone. A detached one does not,
    // and its message goes on to the link.
    if (found == sessions_.end() || std::find(ended_.begin(), ended_.end(), remote) != ended_.end()) {
      Queue(EventKind::Error, {ErrorType::NotConnected, remote, what + ": no such session"});
      all = false;
      continue;
    }
    Session& session = *found->second;
    // Reported once per session, not per send. A loopback peer gives mere information; a detached
    // session has no transport to check, so it gets the warning.
    if (option.encryptMode == EncryptMode::Strong && tls_ == nullptr && !session.plainWarned) {
      session.plainWarned = true;
      const Transport* transport = session.link.GetTransport();
      const bool local = transport != nullptr && PeerIsLoopback(transport->Fd());
      Queue(local ? EventKind::Information : EventKind::Warning,
            {ErrorType::Ok, remote, what + ": no TLS on this connection, sent in the clear"});
    }
    const ErrorInfo result = session.link.SendMessage(body.Bytes(), true, now);
    if (result.type != ErrorType::Ok) {
      Queue(EventKind::Error, {result.type, remote, what + ": " + result.comment});
      all = false;
    }
  }
  return all;
}

// Erases at once and queues no Leave, and drops events still waiting for the host, so the caller
// must do its own cleanup. It must not run inside a loop over sessions_.
bool Server::CloseConnection(HostID host) {
  const auto found = sessions_.find(host);
  if (found == sessions_.end()) return false;
  if (found->second->link.HasOpenTransport()) found->second->link.SendBye(frame::ByeReason::ServerCloses);
  sessions_.erase(found);
  std::erase(ended_, host);
  DropQueuedFor(host);
  return true;
}

// Includes detached sessions that may still recover. Sorting makes the order independent of the
// container.
std::vector<HostID> Server::Clients() const {
  std::vector<HostID> hosts;
  hosts.reserve(sessions_.size());
  for (const auto& [host, session] : sessions_) hosts.push_back(host);
  std::sort(hosts.begin(), hosts.end());
  return hosts;
}

void Server::SimulateTransportLoss(HostID host) {
  const auto found = sessions_.find(host);
  if (found == sessions_.end() || found->second->link.GetTransport() == nullptr) return;
  found->second->link.DropTransport(true);
  Detach(host, *found->second, {ErrorType::TransportLost, host, "transport cut"}, Clock::now());
  // This runs outside ServiceSessions, so a session that Detach ended for lack of recovery is
  // erased here.
  for (const HostID ended : ended_) sessions_.erase(ended);
  ended_.clear();
}

void Server::DeliverJoin(const ErrorInfo& info) {
  if (OnClientJoin) OnClientJoin(info.remote);
}

void Server::DeliverLeave(const ErrorInfo& info) {
  if (OnClientLeave) OnClientLeave(info.remote, info);
}

}  // namespace platform::net
