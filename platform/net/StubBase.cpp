/*
 * Takes a stub off its endpoint on destruction and passes its reports on to that endpoint,
 * dropping them when none is attached.
 */
#include "platform/net/StubBase.h"

#include <cstdio>

#include "platform/net/Endpoint.h"

namespace platform::net {

StubBase::~StubBase() {
  // The derived part is already gone here, so DetachStub must not call the stub's pure virtual
  // methods.
  if (endpoint_ != nullptr) endpoint_->DetachStub(*this);
}

void StubBase::ShowHostIDZeroWarning(RmiID rmiID) const {
  std::fprintf(stderr, "net: message with RMI ID %u comes from host ID 0 (none)\n", unsigned{rmiID});
}

void StubBase::PostCheckReadMessage(Message& message, std::string_view rmiName) const {
  if (endpoint_ != nullptr) endpoint_->PostCheckReadMessage(message, rmiName);
}

void StubBase::ReportNotImplementedRmi(RmiID rmiID, std::string_view rmiName) const {
  if (endpoint_ != nullptr) endpoint_->ReportNotImplementedRmi(rmiID, rmiName);
}

}  // namespace platform::net
