# Every test serves its answers from loopback, so no proxy the machine names may
# carry a test's requests: loopback is exempt, and the proxy variables that
# curl, Qt and the browser engine read are unset for each test.
set(KESTREL_TEST_NETWORK_ENV
    "no_proxy=set:127.0.0.1,localhost" "NO_PROXY=set:127.0.0.1,localhost"
    "http_proxy=unset:" "HTTP_PROXY=unset:" "https_proxy=unset:" "HTTPS_PROXY=unset:"
    "all_proxy=unset:" "ALL_PROXY=unset:")

# kestrel_isolate_tests(TEST...) gives tests added with add_test that
# environment.
function(kestrel_isolate_tests)
    set_tests_properties(${ARGN} PROPERTIES ENVIRONMENT_MODIFICATION "${KESTREL_TEST_NETWORK_ENV}")
endfunction()
