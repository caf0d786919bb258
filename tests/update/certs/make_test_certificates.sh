#!/usr/bin/env bash
# Makes the certificates of the HTTPS tests again: a test certificate
# authority, a server certificate for localhost and 127.0.0.1 that it signed,
# and one it signed for another host name. All valid for 100 years, all with
# plain PEM keys. Nothing outside the tests trusts them: never ship them.
set -euo pipefail
cd "$(dirname "$0")"

days=36500
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

openssl req -x509 -new -nodes -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -sha256 -days "$days" \
    -subj "/CN=tessmoor test-only certificate authority" \
    -addext "basicConstraints=critical,CA:TRUE" \
    -addext "keyUsage=critical,keyCertSign,cRLSign" \
    -keyout test-only-ca.key -out test-only-ca.pem

# sign_server NAME COMMON_NAME SUBJECT_ALT_NAMES
sign_server() {
    local name=$1 common_name=$2 alt_names=$3
    openssl req -new -nodes -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -sha256 \
        -subj "/CN=$common_name" -keyout "$name.key" -out "$work/$name.csr"
    cat >"$work/$name.ext" <<EXT
basicConstraints=critical,CA:FALSE
keyUsage=critical,digitalSignature
extendedKeyUsage=serverAuth
subjectAltName=$alt_names
EXT
    openssl x509 -req -sha256 -days "$days" -in "$work/$name.csr" \
        -CA test-only-ca.pem -CAkey test-only-ca.key -CAcreateserial -CAserial "$work/ca.srl" \
        -extfile "$work/$name.ext" -out "$name.pem"
}

sign_server test-only-localhost localhost "DNS:localhost,IP:127.0.0.1"
sign_server test-only-wrong-host wrong-host.invalid "DNS:wrong-host.invalid"
chmod 644 ./*.key ./*.pem
