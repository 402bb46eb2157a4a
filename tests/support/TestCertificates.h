/*
 * Builds a two-certificate chain with OpenSSL in the constructor and leaves it as PEM files in a
 * temporary folder, where the path getters point. Make fills in and signs both certificates, the
 * authority first because the server certificate takes its issuer name and signature from it. The
 * OpenSSL objects are freed before the constructor returns, so the files are all that remains, and
 * they last as long as the object.
 */
#pragma once

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "tests/support/TempFolder.h"

// A throwaway certificate authority and a server certificate it signed for localhost and 127.0.0.1,
// made afresh for each test (keys never leave the temporary folder, which goes with the object).
class TestCertificates {
 public:
  TestCertificates() : folder_("certs") {
    EVP_PKEY* caKey = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    X509* ca = Make(caKey, caKey, nullptr, "Gallop test CA", true);
    EVP_PKEY* serverKey = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    X509* server = Make(serverKey, caKey, ca, "localhost", false);
    Write(CaFile(), [ca](FILE* file) { return PEM_write_X509(file, ca); });
    Write(CertificateFile(), [server](FILE* file) { return PEM_write_X509(file, server); });
    Write(KeyFile(), [serverKey](FILE* file) {
      // Without a cipher the key is written unencrypted, so it loads without a passphrase.
      return PEM_write_PrivateKey(file, serverKey, nullptr, nullptr, 0, nullptr, nullptr);
    });
    X509_free(server);
    X509_free(ca);
    EVP_PKEY_free(serverKey);
    EVP_PKEY_free(caKey);
  }

  std::string CaFile() const { return (folder_.Path() / "ca.pem").string(); }
  std::string CertificateFile() const { return (folder_.Path() / "server.pem").string(); }
  std::string KeyFile() const { return (folder_.Path() / "server-key.pem").string(); }

 private:
  // A certificate for `key`, signed by `signer` (self-signed when issuer is null).
  static X509* Make(EVP_PKEY* key, EVP_PKEY* signer, X509* issuer, const char* commonName, bool isCa) {
    X509* cert = X509_new();
    // Versions count from zero: 2 means X.509 v3, which the extensions below require.
    X509_set_version(cert, 2);
    // Both certificates carry the same issuer name, so their serial numbers must differ.
    ASN1_INTEGER_set(X509_get_serialNumber(cert), isCa ? 1 : 2);
    // Starting a minute back tolerates a slightly slow clock; validity ends an hour from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName),
                               -1, -1, 0);
    // The common name must already be set, as a self-signed certificate copies its own subject
    // here.
    X509_set_issuer_name(cert, issuer != nullptr ? X509_get_subject_name(issuer) : name);
    X509V3_CTX context;
    X509V3_set_ctx(&context, issuer != nullptr ? issuer : cert, cert, nullptr, nullptr, 0);
    const auto add = [&](int nid, const char* value) {
      X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
      // X509_add_ext stores a copy, so the extension is still ours to free.
      X509_add_ext(cert, extension, -1);
      X509_EXTENSION_free(extension);
    };
    if (isCa) {
      add(NID_basic_constraints, "critical,CA:TRUE");
      add(NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
      add(NID_basic_constraints, "CA:FALSE");
      add(NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1");
      add(NID_ext_key_usage, "serverAuth");
    }
    // Signing comes last because the signature covers everything set above.
    X509_sign(cert, signer, EVP_sha256());
    return cert;
  }

  template <typename WritePem>
  static void Write(const std::string& path, WritePem write) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) throw std::runtime_error("cannot write " + path);
    const int written = write(file);
    std::fclose(file);
    if (written != 1) throw std::runtime_error("cannot write " + path);
  }

  TempFolder folder_;
};
