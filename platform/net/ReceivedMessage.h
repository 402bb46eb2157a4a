#pragma once

#include "platform/net/Message.h"
#include "platform/net/NetTypes.h"

namespace platform::net {

// One message as it arrived: who sent it, how it travelled and its body.
class ReceivedMessage {
 public:
  ReceivedMessage(HostID remote, EncryptMode encryptMode, Message&& body)
      : remote_(remote), encrypt_mode_(encryptMode), body_(std::move(body)) {}

  HostID RemoteHostID() const { return remote_; }
  bool IsRelayed() const { return false; }  // every message comes straight from its sender
  EncryptMode GetEncryptMode() const { return encrypt_mode_; }
  CompressMode GetCompressMode() const { return CompressMode::None; }

  // The body's bytes never change; readers move its read position, hence a mutable buffer.
  Message& GetReadOnlyMessage() const { return body_; }

 private:
  HostID remote_;
  EncryptMode encrypt_mode_;
  mutable Message body_;
};

// What a stub knows of one received message; filled for each message before its operation runs.
struct ReceiveContext {
  HostID remote = kHostIDNone;
  bool relayed = false;
  void* hostTag = nullptr;
  EncryptMode encryptMode = EncryptMode::None;
  CompressMode compressMode = CompressMode::None;

  ReceiveContext() = default;
  ReceiveContext(const ReceivedMessage& message, void* tag)
      : remote(message.RemoteHostID()),
        relayed(message.IsRelayed()),
        hostTag(tag),
        encryptMode(message.GetEncryptMode()),
        compressMode(message.GetCompressMode()) {}
};

}  // namespace platform::net
