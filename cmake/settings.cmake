# Settings fixed at build time. Override any of them with -D<NAME>=… when configuring a release.
set(VESPERA_VAULT_KEY "3277104d7f0a0f7fbc684845357cd8a4b5a3e1782aa2eb3ab6b46e4bee850662"
    CACHE STRING "AES-256-GCM key of resources/texts.enc, 64 hexadecimal digits")
set(VESPERA_UPDATE_URL "https://updates.vespera.invalid/storage/v1/object/public/releases/latest.json"
    CACHE STRING "HTTPS address of the update manifest")
set(VESPERA_UPDATE_PUBKEY "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXkgMTM3MTREM0E3NDI5RkUzOQpSV1E1L2lsME9rMXhFL1o3Y3RqSHpVZVAvR3VKYnhyeTdZSURwU2NHVWJaejRGSUxjbVk4NjkwaQo="
    CACHE STRING "minisign public key file (base64 of its text) that signs update installers")
set(VESPERA_SUPPORT_EMAIL "support@vespera.invalid" CACHE STRING "Address shown in the support panel")

if(NOT VESPERA_VAULT_KEY MATCHES "^[0-9A-Fa-f]+$")
  message(FATAL_ERROR "VESPERA_VAULT_KEY must be hexadecimal digits")
endif()
string(LENGTH "${VESPERA_VAULT_KEY}" _vespera_key_length)
if(NOT _vespera_key_length EQUAL 64)
  message(FATAL_ERROR "VESPERA_VAULT_KEY must be 64 hexadecimal digits (32 bytes)")
endif()
