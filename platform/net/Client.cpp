#include "platform/net/Client.h"

#include <poll.h>

#include <string>

namespace platform::net {
namespace {

// What poll reports for the transport right now, without waiting.
short ReadyEvents(const Transport& transport) {
  pollfd entry{transport.Fd(), transport.PollEvents(), 0};
  // No descriptor, nothing ready and a failed poll all count as no events.
  if (entry.fd < 0 || ::poll(&entry, 1, 0) <= 0) return 0;
  return entry.revents;
}

// UnknownSession can only answer a Resume; a Hello names no session, so there it counts as a
// violation.
ErrorType JoinFailureOf(frame::RejectReason reason) {
  switch (reason) {
    case frame::RejectReason::ProtocolMismatch:
    case frame::RejectReason::UnsupportedVersion:
      return ErrorType::ProtocolMismatch;
    case frame::RejectReason::ServerFull:
      return ErrorType::ServerFull;
    case frame::RejectReason::UnknownSession:
      break;
  }
  return ErrorType::ProtocolViolation;
}

}  // namespace

Client::~Client() {
  Disconnect();
}

void Client::Report(EventKind kind, ErrorType type, std::string comment) {
  Queue(kind, {type, kHostIDServer, std::move(comment)});
}

bool Client::Connect(const ConnectionParams& params) {
  if (state_ != State::Disconnected) {
    Report(EventKind::Error, ErrorType::AlreadyConnected, "connect while connecting or connected");
    return false;
  }
  Reset();
  params_ = params;
  state_ = State::Connecting;
  const Clock::time_point now = Clock::now();
  // The clock starts before Resolve, so time spent there counts: a 3 s lookup leaves 7 s of the
  // default 10 s.
  connect_deadline_ = now + params_.connectTimeout;
  link_ = std::make_unique<Link>(LinkLimits{params_.keepAliveInterval, params_.peerTimeout,
                                            params_.maxMessageLength, params_.maxQueuedBytes});
  ErrorInfo failure = Resolve(params_.serverIP, params_.serverPort, addresses_);
  if (failure.type == ErrorType::Ok && params_.tls.enabled)
    tls_ = TlsContext::ForClient(params_.tls.caFile, failure);
  if (failure.type != ErrorType::Ok) {
    // Connect still answers true, because this failure travels as the join result.
    FailJoin(failure);
    return true;
  }
  StartAttempt(now);
  return true;
}

void Client::Disconnect() {
  if (state_ == State::Disconnected) return;
  if (greeted_ && link_->HasOpenTransport()) link_->SendBye(frame::ByeReason::ClientLeaves);
  // Session events are queued under kHostIDServer, so this also drops a waiting join result or
  // error. Attach errors, queued under kHostIDNone, stay.
  DropQueuedFor(kHostIDServer);
  Reset();
}

// Returns to the state before Connect. params_ and the deadlines keep old values, which are set
// again before they are next read. The transport is dropped before tls_, the context it was made
// with.
void Client::Reset() {
  state_ = State::Disconnected;
  if (link_ != nullptr) link_->DropTransport(false);
  link_.reset();
  tls_.reset();
  addresses_.clear();
  next_address_ = 0;
  greeted_ = false;
  plain_warned_ = false;
  host_id_ = kHostIDNone;
  token_ = {};
}

// Callbacks run only after Service has returned, so one that calls Disconnect cannot destroy link_
// while Service is using it.
void Client::Pump() {
  if (state_ != State::Disconnected) Service(Clock::now());
  DeliverQueued();
}

void Client::StartAttempt(Clock::time_point now) {
  greeted_ = false;
  const std::string& serverName = params_.tls.serverName.empty() ? params_.serverIP : params_.tls.serverName;
  const std::size_t maxPayload = params_.maxMessageLength + frame::kMessageOverhead - 1;
  if (addresses_.empty())
    return FailJoin({ErrorType::HostNotFound, kHostIDServer, "no address for the server"});
  // While connecting, tries the addresses in turn until a transport is made or the list ends.
  // While recovering, makes one try per call and wraps around: with two addresses and a join on
  // the first, next_address_ is 1, so recovery begins with the second address and then returns to
  // the first (2 % 2 = 0).
  for (;;) {
    const Address& address = addresses_[next_address_ % addresses_.size()];
    ++next_address_;
    ErrorInfo failure;
    std::unique_ptr<Transport> transport =
        Transport::Connect(address, tls_.get(), serverName, maxPayload, failure);
    if (transport != nullptr) {
      link_->SetTransport(std::move(transport), now);
      // All addresses share the one connect deadline, while each recovery attempt gets its own
      // peerTimeout.
      attempt_deadline_ = state_ == State::Connecting ? connect_deadline_ : now + params_.peerTimeout;
      return;
    }
    last_attempt_failure_ = failure;
    if (state_ == State::Recovering) {
      next_attempt_ = now + params_.recoveryRetryInterval;
      return;
    }
    if (next_address_ >= addresses_.size()) {
      FailJoin(failure);
      return;
    }
  }
}

void Client::Service(Clock::time_point now) {
  if (state_ == State::Recovering) {
    // Checked before anything else, so an attempt still shaking hands when the window closes is
    // given up too.
    if (now >= recovery_deadline_) {
      EndSession({ErrorType::RecoveryFailed, kHostIDServer, "the connection could not be resumed in time"});
      return;
    }
    if (link_->GetTransport() == nullptr) {
      if (now < next_attempt_) return;
      StartAttempt(now);
      if (link_->GetTransport() == nullptr) return;
    }
  }
  // In Connecting and Connected a transport is present: the paths that drop it there also set a
  // new one or change the state.
  Transport& transport = *link_->GetTransport();
  const Transport::State status = link_->Service(ReadyEvents(transport), now);
  // StartAttempt clears greeted_, so each new transport gets exactly one greeting.
  if (status == Transport::State::Open && !greeted_) {
    greeted_ = true;
    if (state_ == State::Connecting) {
      const frame::Hello hello{frame::kFramingVersion, params_.protocolVersion,
                               params_.enableAutoConnectionRecovery};
      link_->Write([&hello](ByteQueue& out) { frame::AppendHello(out, hello); }, now);
    } else {
      const frame::Resume resume{frame::kFramingVersion, params_.protocolVersion, host_id_, token_,
                                 link_->Channel().LastDelivered()};
      link_->Write([&resume](ByteQueue& out) { frame::AppendResume(out, resume); }, now);
    }
  }
  // Frames are read before a failure is looked at. A Bye that arrived just ahead of the close thus
  // ends the session instead of starting a recovery.
  if (state_ == State::Connected) {
    ReadSession();
  } else {
    ReadHandshake(now);
  }
  // Reading may have ended the session and destroyed link_, so state_ must be tested first.
  if (state_ == State::Disconnected || link_->GetTransport() == nullptr) return;

  const bool failed = link_->GetTransport()->GetState() == Transport::State::Failed;
  switch (state_) {
    case State::Connected:
      if (failed) {
        OnTransportLost(link_->GetTransport()->Failure(), now);
      } else if (link_->Tick(now)) {
        OnTransportLost({ErrorType::PeerSilent, kHostIDServer, "nothing heard from the server"}, now);
      }
      break;
    case State::Connecting:
      if (failed) {
        last_attempt_failure_ = link_->GetTransport()->Failure();
        link_->DropTransport(false);
        // next_address_ already points past the failed address: with two addresses it is 1 after
        // the first failure, which allows one more attempt, and 2 after the second, which fails
        // the join.
        if (next_address_ < addresses_.size()) {
          StartAttempt(now);
        } else {
          FailJoin(last_attempt_failure_);
        }
      } else if (now >= connect_deadline_) {
        FailJoin({ErrorType::ConnectTimeout, kHostIDServer, "no answer from the server in time"});
      }
      break;
    case State::Recovering:
      // A failed attempt is not reported; retries go on until recovery_deadline_ passes.
      if (failed || now >= attempt_deadline_) {
        link_->DropTransport(false);
        next_attempt_ = now + params_.recoveryRetryInterval;
      }
      break;
    case State::Disconnected:
      break;
  }
}

void Client::ReadHandshake(Clock::time_point now) {
  frame::Frame frame;
  const frame::Reader::Status status = link_->GetTransport()->Frames().Next(frame);
  if (status == frame::Reader::Status::NeedMore) return;
  // Kept in a local because state_ changes below. It decides whether a bad answer is reported as a
  // failed join or as the end of an existing session. Both outcomes destroy link_, so each use of
  // violation returns at once.
  const bool joining = state_ == State::Connecting;
  const auto violation = [this, joining](const char* what) {
    ErrorInfo why{ErrorType::ProtocolViolation, kHostIDServer, what};
    joining ? FailJoin(why) : EndSession(why);
  };
  if (status == frame::Reader::Status::Violation) return violation("a frame with a bad length or type");

  if (frame.type == frame::Type::Reject) {
    const auto reason = frame::ParseReject(frame.payload);
    if (!reason) return violation("a bad reject frame");
    if (joining)
      return FailJoin({JoinFailureOf(*reason), kHostIDServer, "the server refused the connection"});
    // While recovering, the reason makes no difference: any valid reject ends the session without
    // another attempt.
    return EndSession({ErrorType::RecoveryFailed, kHostIDServer, "the server no longer knows the session"});
  }
  if (joining && frame.type == frame::Type::Welcome) {
    const auto welcome = frame::ParseWelcome(frame.payload);
    // Host ID 1 is the server itself, so the lowest ID a client can be given is 2.
    if (!welcome || welcome->host <= kHostIDServer) return violation("a bad welcome frame");
    host_id_ = welcome->host;
    token_ = welcome->token;
    state_ = State::Connected;
    Queue(EventKind::Join, {ErrorType::Ok, kHostIDServer, "connected"});
  } else if (!joining && frame.type == frame::Type::Resumed) {
    const auto last = frame::ParseSequence(frame.payload);
    // The server's number tells the link where to resume sending; the session counts as connected
    // only if the link accepts it.
    if (!last || !link_->ResendAfter(*last, now)) return violation("a bad resumed frame");
    state_ = State::Connected;
    Report(EventKind::Information, ErrorType::Ok, "connection recovered");
  } else {
    return violation("an unexpected frame before the session");
  }
  ReadSession();  // what the server sent right after
}

// Takes frames until none is complete. Messages are only queued here, so no callback runs inside
// the loop, and those read before a Bye are still delivered ahead of the leave event.
void Client::ReadSession() {
  const EncryptMode mode = link_->GetTransport()->Encrypted() ? EncryptMode::Strong : EncryptMode::None;
  for (;;) {
    Link::Incoming incoming = link_->NextSessionFrame();
    switch (incoming.kind) {
      case Link::Incoming::Kind::None:
        return;
      case Link::Incoming::Kind::Message:
        QueueMessage(ReceivedMessage(kHostIDServer, mode, Message(incoming.body)));
        break;
      case Link::Incoming::Kind::Bye:
        return EndSession({ErrorType::ClosedByRemote, kHostIDServer, "the server closed the session"});
      case Link::Incoming::Kind::Violation:
        return EndSession({ErrorType::ProtocolViolation, kHostIDServer, incoming.why});
    }
  }
}

// Drops only the transport: link_, host_id_, token_ and the addresses stay, since Resume needs
// them. next_attempt_ is set to now, so the first retry does not wait for the retry interval.
void Client::OnTransportLost(ErrorInfo why, Clock::time_point now) {
  link_->DropTransport(false);
  why.remote = kHostIDServer;
  if (!params_.enableAutoConnectionRecovery) return EndSession(why);
  state_ = State::Recovering;
  recovery_deadline_ = now + params_.recoveryWindow;
  next_attempt_ = now;
  Report(EventKind::Warning, why.type, "connection lost (" + why.comment + "), recovering");
}

// Takes why by value because Reset destroys the link the details may have come from. The state is
// Disconnected before the event is delivered, so the callback can call Connect again.
void Client::FailJoin(ErrorInfo why) {
  why.remote = kHostIDServer;
  Reset();
  Queue(EventKind::Join, std::move(why));
}

void Client::EndSession(ErrorInfo why) {
  why.remote = kHostIDServer;
  Reset();
  Queue(EventKind::Leave, std::move(why));
}

bool Client::Send(std::span<const HostID> remotes, const SendOption& option, const Message& body,
                  RmiID rmiID) {
  const std::string what = "send of RMI ID " + std::to_string(rmiID);
  bool all = !remotes.empty();
  for (const HostID remote : remotes) {
    if (remote != kHostIDServer || (state_ != State::Connected && state_ != State::Recovering)) {
      Report(EventKind::Error, ErrorType::NotConnected,
             what + ": no session with host " + std::to_string(remote));
      all = false;
      continue;
    }
    if (option.encryptMode == EncryptMode::Strong && tls_ == nullptr && !plain_warned_) {
      plain_warned_ = true;
      // On this machine the clear text never crosses a wire; only another host is worth a warning.
      const Transport* transport = link_->GetTransport();
      const bool local = transport != nullptr && PeerIsLoopback(transport->Fd());
      Report(local ? EventKind::Information : EventKind::Warning, ErrorType::Ok,
             what + ": no TLS on this connection, sent in the clear");
    }
    const ErrorInfo result = link_->SendMessage(body.Bytes(), state_ == State::Connected, Clock::now());
    if (result.type != ErrorType::Ok) {
      Report(EventKind::Error, result.type, what + ": " + result.comment);
      all = false;
    }
  }
  return all;
}

void Client::SimulateTransportLoss() {
  if (link_ == nullptr || link_->GetTransport() == nullptr) return;
  const Clock::time_point now = Clock::now();
  link_->DropTransport(true);
  // Unlike a failed attempt in Service, a cut while connecting fails the join at once, without
  // trying the next address.
  switch (state_) {
    case State::Connected:
      OnTransportLost({ErrorType::TransportLost, kHostIDServer, "transport cut"}, now);
      break;
    case State::Recovering:
      next_attempt_ = now + params_.recoveryRetryInterval;
      break;
    case State::Connecting:
      FailJoin({ErrorType::TransportLost, kHostIDServer, "transport cut"});
      break;
    case State::Disconnected:
      break;
  }
}

void Client::DeliverJoin(const ErrorInfo& info) {
  if (OnJoinServerComplete) OnJoinServerComplete(info);
}

void Client::DeliverLeave(const ErrorInfo& info) {
  if (OnLeaveServer) OnLeaveServer(info);
}

}  // namespace platform::net
