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
// Hostile servers: a redirection with an answer that looks right, an answer
// without end, an address prefix that is no web address.
if (strpos($name, 'umleitung') !== false) {
  header('Location: http://127.0.0.1/anderswo', true, 302);
  echo "OK 1 \"update@example.org\"\thttp://127.0.0.1/mu/\n";
  exit;
}
if (strpos($name, 'endlos') !== false) {
  for (;;) {
    echo str_repeat('OK ', 65536);
    flush();
  }
}
// A server that publishes the file under its bare name gives no prefix.
if (strpos($name, 'ohnepfad') !== false) {
  echo "OK 4711 \"update@example.org\"\n";
  exit;
}
if (strpos($name, 'skript') !== false) {
  echo "OK 1 \"update@example.org\"\tjavascript:alert(1)//\n";
  exit;
}
echo 'OK ' . ($id === '' ? '4711' : $id) . " \"update@example.org\"\thttp://127.0.0.1/mu/\n";
