// TLS as a connection setting: verified certificates, and messages that count as strongly encrypted.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "LoopbackFixture.h"

namespace platform::net::testing {
namespace {

namespace fs = std::filesystem;

// A self-signed certificate for localhost and 127.0.0.1, written as PEM files into a fresh folder.
class Certificate {
 public:
  // Builds the key and certificate in memory, writes both as PEM, then frees the OpenSSL objects.
  // Later code sees only the two file paths, which stay valid until the destructor removes the
  // folder.
  Certificate() {
    const char* base = std::getenv("GALLOP_TEST_TMP");
    folder_ = (base != nullptr ? fs::path(base) : fs::temp_directory_path()) /
              ("net-tls-" + std::to_string(std::random_device{}()));
    fs::create_directories(folder_);
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    X509* cert = X509_new();
    // Version numbers are stored from zero, so 2 means X.509 v3, the version that may carry the
    // extension added below.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Starting a minute in the past makes the certificate valid already when a handshake follows
    // at once; it expires an hour from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"),
                               -1, -1, 0);
    // Issuer equals subject, so the certificate is its own issuer and the same file can serve a
    // client as its CA file.
    X509_set_issuer_name(cert, name);
    X509V3_CTX context;
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    // Both forms are listed because a host name is matched against DNS entries and an address
    // against IP entries.
    X509_EXTENSION* names =
        X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
    X509_add_ext(cert, names, -1);
    X509_EXTENSION_free(names);
    // The signature covers the fields and the extension, so signing has to come after all of them
    // are set.
    X509_sign(cert, key, EVP_sha256());
    Write(certificateFile(), [cert](FILE* file) { return PEM_write_X509(file, cert); });
    Write(keyFile(), [key](FILE* file) {
      return PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr);
    });
    X509_free(cert);
    EVP_PKEY_free(key);
  }
  ~Certificate() { fs::remove_all(folder_); }

  std::string certificateFile() const { return (folder_ / "cert.pem").string(); }
  std::string keyFile() const { return (folder_ / "key.pem").string(); }

 private:
  // Returns void because ASSERT_NE needs that. A failed open leaves only this helper, and the
  // constructor carries on. The PEM writers return 1 on success.
  template <typename WritePem>
  static void Write(const std::string& path, WritePem write) {
    FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(write(file), 1);
    std::fclose(file);
  }
  fs::path folder_;
};

class Tls : public Loopback {
 protected:
  void StartTlsServer() {
    ServerParams params = FastServerParams();
    params.tls = {true, certificate.certificateFile(), certificate.keyFile()};
    StartServer(params);
  }
  // Reads server.Port(), so StartTlsServer must have run first.
  ConnectionParams TlsClientParams() {
    ConnectionParams params = FastClientParams(server.Port());
    params.tls = {true, certificate.certificateFile(), ""};
    return params;
  }
  Certificate certificate;
};

TEST_F(Tls, MessagesCountAsStronglyEncryptedAndSurviveACut) {
  StartTlsServer();
  Join(TlsClientParams());
  // One message goes each way. The client asks for SecureReliable and the server names no send
  // option, yet both must arrive as Strong.
  ASSERT_TRUE(clientProxy.Send(kHostIDServer, 0, 0, SendOption::SecureReliable));
  ASSERT_TRUE(serverProxy.Send(joinedHosts[0], 0));
  ASSERT_TRUE(PumpUntil([&] { return !serverStub.arrivals.empty() && !clientStub.arrivals.empty(); }));
  EXPECT_EQ(serverStub.arrivals[0].encryptMode, EncryptMode::Strong);
  EXPECT_EQ(clientStub.arrivals[0].encryptMode, EncryptMode::Strong);
  EXPECT_TRUE(warnings.empty());

  // The second message is sent right after the cut. It must arrive as number two, in order, with
  // no second join recorded.
  client.SimulateTransportLoss();
  ASSERT_TRUE(clientProxy.Send(kHostIDServer, 1));
  ASSERT_TRUE(PumpUntil([&] { return serverStub.arrivals.size() == 2; }));
  EXPECT_TRUE(InOrder(serverStub.arrivals, 2));
  EXPECT_EQ(joinedHosts.size(), 1u);
}

TEST_F(Tls, UnverifiedServersAreRefused) {
  StartTlsServer();
  const struct {
    const char* name;
    std::string caFile;
    std::string serverName;
  } cases[] = {
      {"not signed by a trusted CA", "", ""},
      {"another name", certificate.certificateFile(), "other.example"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the result of the previous case would end the wait below at once.
    joins.clear();
    ConnectionParams params = TlsClientParams();
    params.tls.caFile = c.caFile;
    params.tls.serverName = c.serverName;
    // Connect itself succeeds; the refusal arrives later as a join result.
    ASSERT_TRUE(client.Connect(params));
    ASSERT_TRUE(PumpUntil([&] { return !joins.empty(); }));
    EXPECT_EQ(joins, std::vector<ErrorType>{ErrorType::TlsFailed});
  }
  EXPECT_TRUE(joinedHosts.empty());
}

}  // namespace
}  // namespace platform::net::testing
