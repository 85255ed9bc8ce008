<?php
// The registration script of the loopback mail-update test server: it
// notes every request beside itself and answers as the maker's server does.
$id = isset($_POST['qv_id']) ? $_POST['qv_id'] : '';
$name = isset($_POST['file_name']) ? $_POST['file_name'] : '';
file_put_contents(__DIR__ . '/requests.log', "qv_id=$id file_name=$name\n", FILE_APPEND);
if (strpos($name, 'fehler') !== false) {
  echo "NOTALLOWED\n";
  exit;
}
echo 'OK ' . ($id === '' ? '4711' : $id) . " \"update@example.org\"\thttp://127.0.0.1/mu/\n";
